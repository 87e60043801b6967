#pragma once
// Shared data assets: small data objects created once per run from assets/data/<name>.json
// ({"type": "Floatvariable", "fields": {...}}) and alive until the run ends. Scene
// components reference them by name; values written at run time are not saved.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/scene/Object.h"

namespace gf {

struct TypeInfo;

class Asset : public Object {
public:
    const std::string& assetName() const { return name_; }
    const TypeInfo* type() const { return type_; }
    // After its fields were read.
    virtual void OnLoaded() {}

private:
    friend class AssetDatabase;
    std::string name_;
    const TypeInfo* type_ = nullptr;
};

class AssetDatabase {
public:
    static AssetDatabase& Instance();

    // Loads on first use; nullptr (logged) when missing, malformed or of another type.
    Asset* Get(const std::string& name, const TypeInfo* expected = nullptr);
    template <class T>
    T* Get(const std::string& name);
    // Makes an asset in memory (tests, code-made data); replaces nothing that exists.
    template <class T>
    T* Create(const std::string& name);
    Asset* Find(const std::string& name) const;
    // Forgets every asset (tests only: pointers held elsewhere dangle).
    void Clear();

private:
    Asset* Add(const std::string& name, std::unique_ptr<Asset> asset, const TypeInfo* type);
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets_;
};

}  // namespace gf

#include "engine/scene/Registry.h"

namespace gf {

template <class T>
T* AssetDatabase::Get(const std::string& name) {
    return static_cast<T*>(Get(name, Registry::Instance().Find<T>()));
}

template <class T>
T* AssetDatabase::Create(const std::string& name) {
    if (Asset* existing = Find(name)) return dynamic_cast<T*>(existing);
    return static_cast<T*>(Add(name, std::make_unique<T>(), Registry::Instance().Find<T>()));
}

}  // namespace gf
