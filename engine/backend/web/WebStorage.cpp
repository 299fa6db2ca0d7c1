#include "engine/backend/web/WebStorage.h"

#include <emscripten/emscripten.h>

#include <system_error>

// The copy itself is the page's (web/pre.js), next to the mount it copies to.
EM_JS(void, webStoragePersist, (), { Module.courtlinePersist(); });

namespace engine {

uint64_t WebStorage::fingerprint() const {
  // FNV-1a over every entry; a file write changes its time or size.
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash ^= (value >> (8 * i)) & 0xff;
      hash *= 1099511628211ull;
    }
  };
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir_, error)) {
    for (char c : entry.path().filename().string()) mix(uint64_t(uint8_t(c)));
    std::error_code ignored;
    mix(uint64_t(entry.last_write_time(ignored).time_since_epoch().count()));
    mix(entry.is_regular_file(ignored) ? uint64_t(entry.file_size(ignored)) : 0);
  }
  return hash;
}

void WebStorage::persistChanges() {
  const uint64_t now = fingerprint();
  if (now == persisted_) return;
  persisted_ = now;
  webStoragePersist();
}

void WebStorage::persistNow() {
  persisted_ = fingerprint();
  webStoragePersist();
}

}  // namespace engine
