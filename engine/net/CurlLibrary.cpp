/*
 * Opens libcurl at run time and fills a table of function pointers from it. The first call of
 * either public method runs Load through the local static in Library. The outcome, good or bad, is
 * kept, so both methods answer from the same Loaded object.
 */
#include "engine/net/CurlLibrary.hpp"

#include <dlfcn.h>

namespace engine {

namespace {

struct Loaded {
  CurlLibrary table{};
  bool ok = false;
  std::string error;
};

// Casts the symbol to the type of the table field without any check, so the field's declared
// signature must match libcurl's. On a missing symbol, out is left untouched.
template <class F>
bool Bind(void* lib, const char* name, F& out, std::string& error) {
  void* symbol = dlsym(lib, name);
  if (!symbol) {
    error = std::string("libcurl has no ") + name;
    return false;
  }
  out = reinterpret_cast<F>(symbol);
  return true;
}

Loaded Load() {
  Loaded l;
  // The soname the game is built against (libcurl4's ABI).
  void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    // dlerror may return null, which must not be appended to a std::string.
    const char* why = dlerror();
    l.error = std::string("cannot load libcurl: ") + (why ? why : "unknown reason");
    return l;
  }
  CurlLibrary& t = l.table;
  // The chain stops at the first missing symbol, so the error names that one. Later fields stay
  // null, and Get withholds the half-filled table because ok is false.
  l.ok = Bind(lib, "curl_multi_init", t.multi_init, l.error) && Bind(lib, "curl_multi_cleanup", t.multi_cleanup, l.error) &&
         Bind(lib, "curl_multi_add_handle", t.multi_add_handle, l.error) &&
         Bind(lib, "curl_multi_remove_handle", t.multi_remove_handle, l.error) &&
         Bind(lib, "curl_multi_perform", t.multi_perform, l.error) &&
         Bind(lib, "curl_multi_info_read", t.multi_info_read, l.error) &&
         Bind(lib, "curl_multi_poll", t.multi_poll, l.error) && Bind(lib, "curl_easy_init", t.easy_init, l.error) &&
         Bind(lib, "curl_easy_cleanup", t.easy_cleanup, l.error) && Bind(lib, "curl_easy_setopt", t.easy_setopt, l.error) &&
         Bind(lib, "curl_easy_getinfo", t.easy_getinfo, l.error) &&
         Bind(lib, "curl_easy_strerror", t.easy_strerror, l.error) &&
         Bind(lib, "curl_slist_append", t.slist_append, l.error) &&
         Bind(lib, "curl_slist_free_all", t.slist_free_all, l.error);
  return l;
}

const Loaded& Library() {
  static const Loaded loaded = Load();
  return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
  const Loaded& l = Library();
  return l.ok ? &l.table : nullptr;
}

const std::string& CurlLibrary::error() {
  static const std::string none;
  const Loaded& l = Library();
  return l.ok ? none : l.error;
}

}  // namespace engine
