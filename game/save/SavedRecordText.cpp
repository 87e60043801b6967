/*
 * Converts a saved record to its JSON text and back. Writing builds the text by hand, which fixes
 * the key order and the float form. Reading starts from the first-run record and lets a
 * FieldReader overwrite one field per key, collecting a problem for each key that is missing or
 * doesn't fit. One bad field therefore costs that field and not the player's whole progress. The
 * result lacks a record when the text isn't JSON or its top level isn't an object.
 */
#include "game/save/SavedRecordText.h"

#include <cstdint>
#include <iterator>
#include <limits>

#include <fmt/format.h>

#include "engine/core/JsonLimits.h"
#include "game/save/FloatText.h"

namespace glassfire {

// ---- writing: keys in declaration order, no whitespace

std::string WriteSavedRecord(const AllLevelInfo& r) {
    std::string out;
    // An estimate that spares reallocations, not a limit: 20 levels reserve 320 + 960 = 1280
    // characters.
    out.reserve(320 + 48 * r.LevelsData.size());
    // Appends to out, so formatted pieces and plain += can be mixed and still land in order.
    auto put = std::back_inserter(out);
    out += "{\"LevelsData\":[";
    for (std::size_t i = 0; i < r.LevelsData.size(); ++i) {
        const Level& l = r.LevelsData[i];
        fmt::format_to(put, "{}{{\"StarCount\":{},\"isLevelLocked\":{},\"BestScore\":{}}}", i ? "," : "", l.StarCount,
                       l.isLevelLocked, l.BestScore);
    }
    fmt::format_to(put, "],\"musicValue\":{},\"sfxValue\":{},\"sensitivity\":{}", FloatText(r.musicValue, "musicValue"),
                   FloatText(r.sfxValue, "sfxValue"), FloatText(r.sensitivity, "sensitivity"));
    fmt::format_to(put, ",\"controlType\":{},\"RemoveAds\":{},\"Adsfrequency\":{},\"saveVrNo\":{}", r.controlType,
                   r.RemoveAds, r.Adsfrequency, r.saveVrNo);
    fmt::format_to(put, ",\"selectedGun\":{},\"coins\":{}", r.selectedGun, r.coins);
    fmt::format_to(put, ",\"maplastposition\":{{\"x\":{},\"y\":{},\"z\":{}}}",
                   FloatText(r.maplastposition.x, "maplastposition.x"), FloatText(r.maplastposition.y, "maplastposition.y"),
                   FloatText(r.maplastposition.z, "maplastposition.z"));
    out += ",\"UnlockedGuns\":[";
    for (std::size_t i = 0; i < r.UnlockedGuns.size(); ++i) fmt::format_to(put, "{}{}", i ? "," : "", r.UnlockedGuns[i]);
    out += "]}";
    return out;
}

// ---- reading: any key order; a missing or ill-typed key keeps its first-run value

namespace {

// Takes whole numbers in the 32-bit range; a number written with a fraction, such as 3.0, is
// refused. On false, out keeps its value.
bool ReadInt32(const gf::Json& v, std::int32_t& out) {
    // Tested first because is_number_integer is also true for unsigned values. Read as a signed
    // 64-bit number, 18446744073709551615 would turn into -1 and pass the range check.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int32_t>::max())) return false;
    } else if (v.is_number_integer()) {
        const std::int64_t n = v.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return false;
    } else {
        return false;
    }
    out = v.get<std::int32_t>();
    return true;
}

// Reads typed fields out of one JSON object. A field that can't be read leaves its target as it
// was and adds a line to the shared problem list, so the caller sets the defaults beforehand and
// goes on after a failure.
class FieldReader {
public:
    FieldReader(const gf::Json& object, std::string prefix, std::vector<std::string>& problems)
        : object_(object), prefix_(std::move(prefix)), problems_(problems) {}

    void Int(const char* key, std::int32_t& out) {
        const gf::Json* v = Find(key);
        // A missing key was already reported by Find, so a null pointer adds no second problem.
        if (v && !ReadInt32(*v, out)) Problem(key, fmt::format("expected a 32-bit integer, found {}", gf::JsonPreview(*v)));
    }
    void Bool(const char* key, bool& out) {
        const gf::Json* v = Find(key);
        if (!v) return;
        if (v->is_boolean()) out = v->get<bool>();
        else Problem(key, fmt::format("expected true or false, found {}", gf::JsonPreview(*v)));
    }
    void Float(const char* key, float& out) {
        const gf::Json* v = Find(key);
        if (!v) return;
        // Integers count as numbers too, so a stored 1 is read as 1.0.
        if (v->is_number()) out = v->get<float>();
        else Problem(key, fmt::format("expected a number, found {}", gf::JsonPreview(*v)));
    }
    void Vec3(const char* key, glm::vec3& out) {
        const gf::Json* v = Find(key);
        if (!v) return;
        // Read into a local first, so a failed conversion can't leave a half-changed vector in the
        // record.
        glm::vec3 read;
        if (gf::FromJson(*v, read)) out = read;
        else Problem(key, fmt::format("expected {{\"x\",\"y\",\"z\"}} numbers, found {}", gf::JsonPreview(*v)));
    }
    void IntArray(const char* key, std::vector<std::int32_t>& out) {
        const gf::Json* v = Find(key);
        if (!v) return;
        if (!v->is_array()) {
            Problem(key, fmt::format("expected an array of integers, found {}", gf::JsonPreview(*v)));
            return;
        }
        // From here the stored array replaces the first-run list, length included. An element that
        // isn't a 32-bit integer stays 0, which in UnlockedGuns means not owned.
        out.assign(v->size(), 0);
        for (std::size_t i = 0; i < v->size(); ++i)
            if (!ReadInt32((*v)[i], out[i]))
                problems_.push_back(fmt::format("{}{}[{}]: expected a 32-bit integer, found {}", prefix_, key, i, gf::JsonPreview((*v)[i])));
    }
    void Levels(const char* key, std::vector<Level>& out) {
        const gf::Json* v = Find(key);
        if (!v) return;
        if (!v->is_array()) {
            Problem(key, fmt::format("expected an array of level records, found {}", gf::JsonPreview(*v)));
            return;
        }
        // One entry per stored element, so record indexes stay the level numbers.
        out.assign(v->size(), Level{});
        for (std::size_t i = 0; i < v->size(); ++i) {
            const std::string where = fmt::format("{}{}[{}]", prefix_, key, i);
            if (!(*v)[i].is_object()) {
                problems_.push_back(fmt::format("{}: expected a level record, found {}", where, gf::JsonPreview((*v)[i])));
                // The element keeps a default Level: no stars, no score, not locked.
                continue;
            }
            // The nested reader reports into the same list with a longer prefix, giving lines such
            // as "LevelsData[2].StarCount: missing".
            FieldReader level((*v)[i], where + ".", problems_);
            level.Int("StarCount", out[i].StarCount);
            level.Bool("isLevelLocked", out[i].isLevelLocked);
            level.Int("BestScore", out[i].BestScore);
        }
    }

private:
    const gf::Json* Find(const char* key) {
        auto it = object_.find(key);
        if (it == object_.end()) {
            Problem(key, "missing");
            return nullptr;
        }
        return &*it;
    }
    void Problem(const char* key, const std::string& what) { problems_.push_back(prefix_ + key + ": " + what); }

    // The object and the problem list are borrowed and must outlive the reader. The prefix is held
    // by value, because Levels passes a temporary string.
    const gf::Json& object_;
    std::string prefix_;
    std::vector<std::string>& problems_;
};

}  // namespace

// Also the entry point for records that arrive as parsed JSON. Problems and a record can come back
// together, so callers test record to see whether there is anything to use and problems to see
// whether it was whole.
SavedRecordRead ReadSavedRecordJson(const gf::Json& j) {
    SavedRecordRead result;
    if (!j.is_object()) {
        result.problems.push_back(fmt::format("the saved record is a JSON {}, not an object", j.type_name()));
        return result;
    }
    // The defaults have to be in place before the reads. LevelsData has none, so a text without
    // that key yields a record with no levels.
    AllLevelInfo r = FirstRunRecord();
    FieldReader in(j, "", result.problems);
    in.Levels("LevelsData", r.LevelsData);
    in.Float("musicValue", r.musicValue);
    in.Float("sfxValue", r.sfxValue);
    in.Float("sensitivity", r.sensitivity);
    in.Int("controlType", r.controlType);
    in.Bool("RemoveAds", r.RemoveAds);
    in.Int("Adsfrequency", r.Adsfrequency);
    in.Int("saveVrNo", r.saveVrNo);
    in.Int("selectedGun", r.selectedGun);
    in.Int("coins", r.coins);
    in.Vec3("maplastposition", r.maplastposition);
    in.IntArray("UnlockedGuns", r.UnlockedGuns);
    result.record = std::move(r);
    return result;
}

SavedRecordRead ReadSavedRecord(std::string_view text) {
    std::string error;
    const std::optional<gf::Json> j = gf::ParseJson(text, error);
    if (!j) {
        SavedRecordRead result;
        // An empty text gets its own message in place of the parser's error.
        result.problems.push_back(text.empty() ? "the saved text is empty" : "the saved text is not valid JSON: " + error);
        return result;
    }
    return ReadSavedRecordJson(*j);
}

}  // namespace glassfire
