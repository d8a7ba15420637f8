// The only file that speaks to libcurl.
#include "lib/engine/http_client.hpp"

#include <memory>
#include <mutex>

#include <curl/curl.h>

namespace velmora_red_lib {
namespace {

struct EasyCleanup {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

bool global_ready() {
  // curl_global_init is not thread-safe; do it once, whichever thread asks first.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

std::size_t collect(char* data, std::size_t size, std::size_t count, void* sink) {
  static_cast<std::string*>(sink)->append(data, size * count);
  return size * count;
}

}  // namespace

Result<HttpAnswer, HttpFailure> http_request(const HttpRequest& request) {
  if (!global_ready()) return fail(HttpFailure{HttpFailure::Kind::client, "the HTTP client could not be initialised"});
  std::unique_ptr<CURL, EasyCleanup> handle(curl_easy_init());
  if (!handle) return fail(HttpFailure{HttpFailure::Kind::client, "the HTTP client could not be created"});
  CURL* curl = handle.get();

  const std::string url = "http://" + std::string(engine_address) + ":" + std::to_string(request.port) + request.path;
  HttpAnswer answer;
  char error_text[CURL_ERROR_SIZE] = {};
  std::unique_ptr<curl_slist, ListFree> headers;

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // safe off the main thread
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.time_limit.count()));
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
  if (request.post) {
    curl_slist* list = curl_slist_append(nullptr, "Content-Type: application/json");
    if (list != nullptr) list = curl_slist_append(list, "Expect:");  // no 100-continue round trip
    if (list == nullptr) return fail(HttpFailure{HttpFailure::Kind::client, "the HTTP client could not be created"});
    headers.reset(list);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }

  const CURLcode code = curl_easy_perform(curl);
  if (code != CURLE_OK) {
    std::string text = error_text[0] != '\0' ? error_text : curl_easy_strerror(code);
    return fail(HttpFailure{HttpFailure::Kind::transport, std::move(text)});
  }
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
  return answer;
}

}  // namespace velmora_red_lib
