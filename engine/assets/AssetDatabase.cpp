/*
 * Loads a folder tree of JSON files into named assets and finds them again by a hash of the name.
 * load() collects and sorts the paths, runs the folder readers, creates every asset empty,
 * registers them all and only then lets the loaders fill them. byId_ serves lookups and assets_
 * keeps load order; both share ownership of the same objects and must change together. If a loader
 * throws, the assets of that call are taken out of both.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetJson.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// nlohmann reports a byte offset; a designer wants a line and a column.
std::string positionOf(const std::string& text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

nlohmann::json parseFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetError(path.string(), "", "a readable file", "a file that cannot be opened");
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  try {
    return parseAssetText(text, path.string());
  } catch (const nlohmann::json::parse_error& e) {
    throw AssetError(path.string(), "", "valid JSON",
                     "invalid JSON at " + positionOf(text, e.byte));
  } catch (const nlohmann::json::exception& e) {
    // A number beyond a double's range ("1e999") comes without a position; the parser's own
    // words name the number (cut short: it may be any length).
    std::string what = e.what();
    // Drops the bracketed tag that the library puts in front of its messages, leaving only the
    // readable part.
    if (const size_t tag = what.find("] "); tag != std::string::npos) what.erase(0, tag + 2);
    if (what.size() > 80) what = what.substr(0, 80) + "...";
    throw AssetError(path.string(), "", "valid JSON", what);
  }
}

}  // namespace

std::string AssetDatabase::shortTypeName(const std::type_info& type) {
  std::string name = typeNameOf(type);
  // Only a "::" before the first "<" counts, so namespaces inside template arguments are left
  // alone: "engine::List<a::B>" becomes "List<a::B>". Without a "<" the search covers the whole
  // name.
  const size_t template_ = name.find('<');
  const size_t colons = name.rfind("::", template_);
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

const Asset* AssetDatabase::findAsset(std::string_view name) const {
  auto it = byId_.find(assetIdOf(name));
  // The name is compared as well as the id, so a different name that hashes to the same id is not
  // mistaken for this asset.
  return it != byId_.end() && it->second->name() == name ? it->second.get() : nullptr;
}

std::string AssetDatabase::typeNameOfAsset(const Asset& asset) const {
  // Asset has a virtual destructor, so typeid of the reference gives the object's real class, not
  // Asset.
  auto it = typeNames_.find(std::type_index(typeid(asset)));
  return it != typeNames_.end() ? it->second : shortTypeName(typeid(asset));
}

void AssetDatabase::add(std::shared_ptr<Asset> asset) {
  if (!asset) throw std::invalid_argument("an empty asset cannot be added");
  // The test is on the id, so two names with the same hash cannot both be loaded.
  if (byId_.contains(asset->id()))
    throw std::invalid_argument("an asset named \"" + asset->name() + "\" is already loaded");
  // Copies the pointer into the map before the next line moves it away.
  byId_.emplace(asset->id(), asset);
  assets_.push_back(std::move(asset));
}

void AssetDatabase::load(const std::filesystem::path& dir) {
  // With an error code the test returns false on failure and does not throw, so such a fault is
  // also reported as an AssetError.
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error))
    throw AssetError(dir.string(), "", "a folder of data assets", "no such folder");

  // Asset files, and the files of each reader's folder.
  std::vector<std::filesystem::path> files;
  // Parallel to folders_: entry i holds the files for reader i.
  std::vector<std::vector<std::filesystem::path>> folderFiles(folders_.size());
  for (auto it = std::filesystem::recursive_directory_iterator(dir);
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    if (it->is_directory()) {
      const auto relative = it->path().lexically_relative(dir);
      auto match = std::find_if(folders_.begin(), folders_.end(),
                                [&](const Folder& f) { return f.relative == relative; });
      if (match != folders_.end()) {
        for (auto& entry : std::filesystem::recursive_directory_iterator(it->path()))
          if (entry.is_regular_file() && entry.path().extension() == ".json")
            folderFiles[size_t(match - folders_.begin())].push_back(entry.path());
        // Keeps the outer walk out of this folder; otherwise its files would also be collected as
        // assets.
        it.disable_recursion_pending();
      }
    } else if (it->is_regular_file() && it->path().extension() == ".json") {
      files.push_back(it->path());
    }
  }
  // Directory iteration has no specified order, so sorting is what makes the load order, and the
  // first error reported, repeatable.
  std::sort(files.begin(), files.end());
  for (size_t i = 0; i < folders_.size(); ++i) {
    std::sort(folderFiles[i].begin(), folderFiles[i].end());
    for (auto& path : folderFiles[i]) {
      // Lives for one pass of the loop, and AssetReader only points into it, so a folder reader
      // must copy what it wants to keep.
      const nlohmann::json document = parseFile(path);
      folders_[i].read(AssetReader(document, std::make_shared<const std::string>(path.string())));
    }
  }

  // Carries an asset from pass 1 to pass 2. The shared document has to stay here because json
  // holds a plain pointer into it.
  struct Pending {
    std::shared_ptr<Asset> asset;
    std::shared_ptr<const nlohmann::json> document;
    AssetReader json;
    const Loader* loader;
  };
  std::vector<Pending> pending;
  // New assets enter byId_ only after pass 1, so duplicates within this load have to be tracked
  // separately.
  std::unordered_map<AssetId, std::pair<std::string, std::string>> seen;  // id -> name, file

  // Pass 1: parse every file and create each asset under its name.
  for (auto& path : files) {
    auto document = std::make_shared<const nlohmann::json>(parseFile(path));
    auto file = std::make_shared<const std::string>(path.string());
    AssetReader root(*document, file);
    std::vector<AssetReader> entries;
    if (document->is_array())
      entries = root.list(1, "assets");
    else if (document->is_object())
      entries.push_back(root);
    else
      root.fail("an asset object or a list of asset objects");

    for (auto& entry : entries) {
      const std::string type = entry["type"].toString();
      auto loader = loaders_.find(type);
      if (loader == loaders_.end()) entry["type"].fail("a known asset type");
      AssetReader nameJson = entry["name"];
      const std::string name = nameJson.toString();
      const AssetId id = assetIdOf(name);
      if (auto other = seen.find(id); other != seen.end() || byId_.contains(id)) {
        const std::string where = other != seen.end() ? other->second.second : "code";
        nameJson.fail("a name no other asset has",
                      "\"" + name + "\", which is also the name of an asset in " + where);
      }
      seen.emplace(id, std::pair{name, path.string()});
      auto asset = loader->second.create();
      asset->setName(name);
      pending.push_back({std::move(asset), document, entry, &loader->second});
    }
  }

  // Pass 2: every loader fills its asset; names resolve against this load as well as earlier
  // ones, so the new assets are visible for the pass and withdrawn again if it fails.
  const size_t before = assets_.size();
  for (auto& p : pending) {
    byId_.emplace(p.asset->id(), p.asset);
    assets_.push_back(p.asset);
  }
  try {
    for (auto& p : pending) p.loader->read(*p.asset, p.json, *this);
  } catch (...) {
    // Ids are read from assets_ before it is cut back to its old length. Assets from before this
    // call stay in place.
    for (size_t i = before; i < assets_.size(); ++i) byId_.erase(assets_[i]->id());
    assets_.resize(before);
    throw;
  }
}

}  // namespace engine
