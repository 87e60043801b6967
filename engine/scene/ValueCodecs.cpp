// The JSON side of the field codecs declared in FieldCodecs.h.
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Json.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Transform.h"

namespace gf {

void Codec<bool>::Write(bool v, Json& out, const WriteContext&) { out = v; }

// Whole numbers are accepted too, any non-zero one as true. On an error v keeps its old value, so
// a default set beforehand survives.
void Codec<bool>::Read(bool& v, const Json& j, LoadContext& ctx) {
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number_integer()) v = j.get<int>() != 0;
    else ctx.Error("expected true or false");
}

namespace {
// Whether a JSON number fits integer type M (a fraction is cut off, as before).
template <class M>
bool FitsInteger(const Json& j) {
    using Limits = std::numeric_limits<M>;
    // Tested before the signed case, because a value above the int64 range would not survive the
    // signed read below.
    if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= std::uint64_t(Limits::max());
    if (j.is_number_integer()) {
        const std::int64_t n = j.get<std::int64_t>();
        // An unsigned M refuses any negative number; signed char takes -128 but not -129.
        if (n < 0) return Limits::is_signed && n >= std::int64_t(Limits::min());
        return std::uint64_t(n) <= std::uint64_t(Limits::max());
    }
    const double d = j.get<double>();
    // The upper bound is max + 1 and exclusive, so a fraction that is cut down to max still fits:
    // 255.9 goes into an unsigned char as 255, while 256.0 is refused. For 64-bit types
    // double(max) has already rounded up to the power of two, and the exclusive comparison still
    // holds. NaN fails both tests.
    return d >= double(Limits::min()) && d < double(Limits::max()) + 1.0;
}
}  // namespace

template <Numeric M>
void Codec<M>::Write(M v, Json& out, const WriteContext&) {
    out = v;
}

template <Numeric M>
void Codec<M>::Read(M& v, const Json& j, LoadContext& ctx) {
    if (!j.is_number()) {
        ctx.Error("expected a number");
        return;
    }
    if constexpr (std::is_integral_v<M>) {
        // Has to come before the conversion, since converting a double outside the range of an
        // integer type is undefined behavior.
        if (!FitsInteger<M>(j)) {
            ctx.Error(fmt::format("{} does not fit an integer from {} to {}", j.dump(), std::numeric_limits<M>::min(),
                                  std::numeric_limits<M>::max()));
            return;
        }
    }
    v = j.get<M>();
}

// The member definitions above are not visible to other source files, so each numeric type used in
// a field needs an instantiation here; a missing one shows up as a link error.
template struct Codec<char>;
template struct Codec<signed char>;
template struct Codec<unsigned char>;
template struct Codec<short>;
template struct Codec<unsigned short>;
template struct Codec<int>;
template struct Codec<unsigned int>;
template struct Codec<long>;
template struct Codec<unsigned long>;
template struct Codec<long long>;
template struct Codec<unsigned long long>;
template struct Codec<float>;
template struct Codec<double>;
template struct Codec<long double>;

// When two names share a value the first in the list is written; a value without a name is written
// as its number.
void WriteEnum(int value, const EnumNumberNames& names, Json& out) {
    for (const EnumName<int>& n : names)
        if (n.value == value) {
            out = std::string(n.name);
            return;
        }
    out = value;
}

// Accepts the exact, case-sensitive name or the number. With a name list the number must be one of
// the listed values; with an empty list any integer passes. An empty result means that the error
// has already gone to ctx.
std::optional<int> ReadEnum(const Json& j, const EnumNumberNames& names, LoadContext& ctx) {
    if (names.empty()) {
        if (j.is_number_integer()) return j.get<int>();
        ctx.Error("expected an integer enumeration value");
        return std::nullopt;
    }
    for (const EnumName<int>& n : names)
        if ((j.is_string() && j.get<std::string>() == n.name) || (j.is_number_integer() && j.get<int>() == n.value))
            return n.value;
    std::string list;
    for (const EnumName<int>& n : names) list += (list.empty() ? "" : ", ") + std::string(n.name);
    ctx.Error(fmt::format("{} is none of {}", j.dump(), list));
    return std::nullopt;
}

void Codec<std::string>::Write(const std::string& v, Json& out, const WriteContext&) { out = v; }

void Codec<std::string>::Read(std::string& v, const Json& j, LoadContext& ctx) {
    if (j.is_string()) v = j.get<std::string>();
    else ctx.Error("expected a string");
}

template <class V>
void VectorCodec<V>::Write(const V& v, Json& out, const WriteContext&) {
    out = ToJson(v);
}

template <class V>
void VectorCodec<V>::Read(V& v, const Json& j, LoadContext& ctx) {
    if (!FromJson(j, v)) ctx.Error("expected a vector of " + std::to_string(V::length()) + " numbers");
}

template struct VectorCodec<glm::vec2>;
template struct VectorCodec<glm::vec3>;
template struct VectorCodec<glm::vec4>;

// Only the orientation survives a round trip, not the sign of the quaternion: q and -q give the
// same angles.
void Codec<glm::quat>::Write(const glm::quat& q, Json& out, const WriteContext&) { out = ToJson(QuatToEuler(q)); }

void Codec<glm::quat>::Read(glm::quat& q, const Json& j, LoadContext& ctx) {
    glm::vec3 euler;
    if (FromJson(j, euler)) q = EulerToQuat(euler);
    else ctx.Error("expected Euler angles [x, y, z] in degrees");
}

void MakeEmptyArray(Json& out) { out = Json::array(); }

// The reference points into the array's storage, so fill the element before appending another,
// which may move it.
Json& AppendNull(Json& array) {
    array.push_back(nullptr);
    return array.back();
}

// An empty result means "not an array" and is distinct from a size of 0.
std::optional<std::size_t> ArraySize(const Json& j, LoadContext& ctx) {
    if (j.is_array()) return j.size();
    ctx.Error("expected an array");
    return std::nullopt;
}

// Does no bounds check of its own: index must be below the size from ArraySize.
const Json& ArrayElement(const Json& j, std::size_t index) { return j[index]; }

void WriteReference(const GameObject* target, Json& out, const WriteContext& ctx) {
    if (target) out = ReferencePath(target, ctx);
    else out = nullptr;
}

// On success path and component point at strings inside j, so j must outlive their use. False
// covers both null, an empty reference without an error, and malformed input, which is reported.
// path is set only when true is returned; component stays null unless the object form names one.
bool ReadReference(const Json& j, const std::string*& path, const std::string*& component, LoadContext& ctx) {
    component = nullptr;
    if (j.is_null()) return false;
    if (j.is_string()) {
        path = &j.get_ref<const std::string&>();
    } else if (j.is_object() && j.contains("path") && j["path"].is_string()) {
        path = &j["path"].get_ref<const std::string&>();
        if (j.contains("component") && j["component"].is_string()) component = &j["component"].get_ref<const std::string&>();
    } else {
        ctx.Error("expected an object path");
        return false;
    }
    return true;
}

void WriteAssetName(const Asset* asset, Json& out) {
    if (asset) out = asset->assetName();
    else out = nullptr;
}

// Unlike in ReadReference, null counts as success here and clears out. False leaves out untouched,
// with the error reported; true is returned whatever the asset lookup yields.
bool ReadAssetName(const Json& j, const TypeInfo* type, LoadContext& ctx, Asset*& out) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        ctx.Error("expected the name of a shared data asset");
        return false;
    }
    out = FindAssetForField(j.get<std::string>(), type, ctx);
    return true;
}

}  // namespace gf
