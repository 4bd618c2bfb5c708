#pragma once
// libcurl, loaded on the first request rather than at process start: the library and the
// thirty-odd libraries it pulls in (TLS, Kerberos, LDAP, compression) cost every start of the
// game a few milliseconds of mapping and symbol binding, and most runs never send a request.
//
//   if (const CurlLibrary* curl = CurlLibrary::Get()) curl->easy_init();
//
// Get() loads it once per process; null when it cannot be loaded (error() then says why),
// and every later call answers the same without trying again. The table stays valid until
// the process ends (the library is never unloaded).
#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
  CURLM* (*multi_init)();
  CURLMcode (*multi_cleanup)(CURLM*);
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  CURLMcode (*multi_poll)(CURLM*, struct curl_waitfd[], unsigned int, int, int*);
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL*);
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  const char* (*easy_strerror)(CURLcode);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);

  static const CurlLibrary* Get();
  // Why Get() answers null (loading it if nobody asked yet); empty when it loaded.
  static const std::string& error();
};

}  // namespace engine
