/*
 * Parses the JSON text of one document into four lists of entries whose values stay text.
 * ReadRemoteProperty refuses text that is too long or not an object, and otherwise runs ReadList
 * for each list. ReadList notes problems and goes on, so a bad entry costs only itself.
 */
#include "game/services/remote/RemoteProperty.h"

#include <fmt/format.h>

#include "engine/core/Json.h"

namespace glassfire {
namespace {

// One body serves four entry types: valueField is the value's name in the JSON, and the member
// pointer says where it is stored.
template <class Entry>
void ReadList(const gf::Json& doc, const char* list, const char* valueField, std::string Entry::*value,
              std::vector<Entry>& out, std::vector<std::string>& problems) {
    auto it = doc.find(list);
    if (it == doc.end() || it->is_null()) return;
    if (!it->is_array()) {
        problems.push_back(fmt::format("{} is not a list; ignored", list));
        return;
    }
    if (it->size() > kMaxEntries) problems.push_back(fmt::format("{} has {} entries; only the first {} are read", list, it->size(), kMaxEntries));
    std::size_t index = 0;
    for (const gf::Json& e : *it) {
        // Skipped entries count too: indexes 0 to 255 are looked at and the 257th entry ends the
        // loop. The increment is why the message below uses index - 1.
        if (index++ == kMaxEntries) break;
        const auto key = e.is_object() ? e.find("_KeyString") : e.end();
        const auto val = e.is_object() ? e.find(valueField) : e.end();
        // The end checks come before the iterators are dereferenced. A bare 3 instead of "3" is
        // skipped.
        if (!e.is_object() || key == e.end() || val == e.end() || !key->is_string() || !val->is_string()) {
            problems.push_back(fmt::format("{}[{}] needs _KeyString and {} as text; skipped", list, index - 1, valueField));
            continue;
        }
        Entry entry;
        entry._KeyString = key->get<std::string>();
        entry.*value = val->get<std::string>();
        out.push_back(std::move(entry));
    }
}

}  // namespace

RemotePropertyRead ReadRemoteProperty(std::string_view text) {
    RemotePropertyRead read;
    if (text.size() > kMaxDocumentBytes) {
        read.problems.push_back(fmt::format("the document is {} bytes, over the {} allowed", text.size(), kMaxDocumentBytes));
        return read;
    }
    // The last argument turns parser exceptions off; bad text comes back as a discarded value.
    const gf::Json doc = gf::Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        read.problems.push_back("the document is not a JSON object");
        return read;
    }
    RemoteProperty out;
    ReadList(doc, "StringProperties", "_stringValue", &StringProperty::_stringValue, out.StringProperties, read.problems);
    ReadList(doc, "IntProperties", "_intValue", &IntProperty::_intValue, out.IntProperties, read.problems);
    ReadList(doc, "FloatProperties", "_floatValue", &FloatProperty::_floatValue, out.FloatProperties, read.problems);
    ReadList(doc, "BoolProperties", "_boolValue", &boolProperty::_boolValue, out.BoolProperties, read.problems);
    // An object without any list still gives an empty document, not nullopt, and so replaces an
    // earlier one.
    read.document = std::move(out);
    return read;
}

}  // namespace glassfire
