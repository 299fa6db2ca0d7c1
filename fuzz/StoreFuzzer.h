#pragma once
// What the preference-file and save-file targets share: any bytes as the file, loaded by the
// store. A file it loads is written back, loaded again and must give the same document: what
// the game reads from a file it keeps exactly. Anything else must be set aside with the file
// moved out of the way, so the next start begins clean.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/persist/StoreFile.h"
#include "fuzz/Scratch.h"

namespace fuzz {

// The store with its whole document in view.
template <class Store>
struct Opened : Store {
  using Store::Store;
  using engine::StoreFile::document;
};

// `touch` sets a value and deletes it, so the next flush writes the file.
template <class Store, class Touch>
int fuzzStore(const uint8_t* data, size_t size, const char* fileName, Touch touch) {
  static const Scratch scratch;  // see Scratch.h
  scratch.clear();
  const auto file = scratch.path() / fileName;
  writeFile(file, std::string_view(reinterpret_cast<const char*>(data), size));

  Opened<Store> store(file);
  const auto result = store.load();
  if (result == engine::StoreFile::LoadResult::Loaded) {
    touch(store);
    const auto loaded = store.document();
    if (!store.flush()) std::abort();
    Opened<Store> again(file);
    if (again.load() != engine::StoreFile::LoadResult::Loaded || again.document() != loaded)
      std::abort();
  } else if (result == engine::StoreFile::LoadResult::SetAside) {
    Store next(file);
    if (next.load() != engine::StoreFile::LoadResult::Missing) std::abort();
  } else {
    std::abort();  // a regular file in a folder of our own is always readable
  }
  return 0;
}

}  // namespace fuzz
