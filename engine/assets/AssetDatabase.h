#pragma once
// The data assets of the process. Every *.json file under the asset folder is read once, at
// start-up, and the objects live as long as the database: the app owns it, outside any scene, so
// every scene load is handed the same objects.
//
// File layout: a file holds one asset, an object with "type" (a registered type name) and "name"
// (unique over all files), or a list of such objects. The other members are the type's own and
// are read by its loader. Loading is two passes, so assets may name each other across files in
// any order: first every asset is created empty under its name, then each loader fills its asset
// and resolves the names it refers to. Files are visited in path order, so a load is the same on
// every machine.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetReader.h"

namespace engine {

class AssetDatabase {
 public:
  template <class T>
  using Reader = std::function<void(T& asset, const AssetReader& json, const AssetDatabase& db)>;

  // Makes `typeName` loadable: files name it in "type", and error messages use it for T.
  template <class T>
  void registerType(std::string typeName, Reader<T> read) {
    static_assert(std::is_base_of_v<Asset, T> && std::is_default_constructible_v<T>);
    typeNames_[std::type_index(typeid(T))] = typeName;
    loaders_[std::move(typeName)] = Loader{
        [] { return std::static_pointer_cast<Asset>(std::make_shared<T>()); },
        [read = std::move(read)](Asset& a, const AssetReader& json, const AssetDatabase& db) {
          read(static_cast<T&>(a), json, db);
        }};
  }
  // A name for T in messages: its registered type name, else its C++ name without namespaces.
  template <class T>
  std::string typeName() const {
    auto it = typeNames_.find(std::type_index(typeid(T)));
    return it != typeNames_.end() ? it->second : shortTypeName(typeid(T));
  }

  // A folder under the asset folder (relative, e.g. "animation") whose files hold no assets of
  // the registered types but data in a layout of their own. load() parses each *.json file in it
  // as it parses the others and hands it to `read`, which checks it (in path order, before any
  // asset loader runs), so a broken file there stops the start like any other.
  using FolderReader = std::function<void(const AssetReader& json)>;
  void readFolder(std::filesystem::path relative, FolderReader read) {
    folders_.push_back({std::move(relative), std::move(read)});
  }

  // Loads every *.json under `dir`, recursively; the files of folders given to readFolder go to
  // their readers instead. Throws AssetError on the first bad file (or what a folder's reader
  // throws); the database then holds nothing from this call.
  void load(const std::filesystem::path& dir);
  // Adds an asset made by code; its name must be new (std::invalid_argument otherwise).
  void add(std::shared_ptr<Asset> asset);

  template <class T>
  T* find(std::string_view name) const {
    const Asset* a = findAsset(name);
    return a ? dynamic_cast<T*>(const_cast<Asset*>(a)) : nullptr;
  }
  template <class T>
  T& get(std::string_view name) const {
    if (T* t = find<T>(name)) return *t;
    throw std::out_of_range("no " + typeName<T>() + " asset named \"" + std::string(name) + "\"");
  }
  size_t size() const { return assets_.size(); }
  const std::vector<std::shared_ptr<Asset>>& all() const { return assets_; }

  // For loaders: the asset of type T whose name is the string at `json`. An unknown name, or a
  // name of another type's asset, is an AssetError at that path.
  template <class T>
  T& resolve(const AssetReader& json) const {
    const std::string name = json.toString();
    const Asset* a = findAsset(name);
    T* t = a ? dynamic_cast<T*>(const_cast<Asset*>(a)) : nullptr;
    if (!t)
      json.fail("the name of a " + typeName<T>() + " asset",
                "\"" + name + "\", " +
                    (a ? "which is a " + typeNameOfAsset(*a) : "which names no asset"));
    return *t;
  }

  static std::string shortTypeName(const std::type_info& type);

 private:
  struct Loader {
    std::function<std::shared_ptr<Asset>()> create;
    std::function<void(Asset&, const AssetReader&, const AssetDatabase&)> read;
  };
  const Asset* findAsset(std::string_view name) const;
  std::string typeNameOfAsset(const Asset& asset) const;

  std::map<std::string, Loader, std::less<>> loaders_;
  std::unordered_map<std::type_index, std::string> typeNames_;
  std::unordered_map<AssetId, std::shared_ptr<Asset>> byId_;
  std::vector<std::shared_ptr<Asset>> assets_;  // load order
  struct Folder {
    std::filesystem::path relative;
    FolderReader read;
  };
  std::vector<Folder> folders_;
};

}  // namespace engine
