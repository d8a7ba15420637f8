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

// What the callbacks share with the request. They run inside libcurl's C code: nothing may be
// thrown out of them, so every failure becomes a flag and a short count, which stops the transfer.
struct Transfer {
  CURL* handle = nullptr;
  std::size_t max_body = 0;
  std::string body;
  long status_seen = 0;      // set once the final status line's headers have ended
  bool refused_status = false;
  bool too_large = false;
  bool out_of_memory = false;
};

bool is_success(long status) { return status >= 200 && status <= 299; }

// Called once per header line; the empty line ends one block of headers.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) noexcept {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  const bool end_of_headers = (length == 2 && data[0] == '\r' && data[1] == '\n') || (length == 1 && data[0] == '\n');
  if (!end_of_headers) return length;
  long status = 0;
  curl_easy_getinfo(transfer->handle, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 100 && status < 200) return length;  // an interim answer; the real one follows
  transfer->status_seen = status;
  if (!is_success(status)) {
    // The status is all a failed answer is used for: its body is not read at all.
    transfer->refused_status = true;
    return 0;
  }
  curl_off_t announced = -1;
  if (curl_easy_getinfo(transfer->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
      announced > static_cast<curl_off_t>(transfer->max_body)) {
    transfer->too_large = true;
    return 0;
  }
  return length;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) noexcept {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  if (length > transfer->max_body - transfer->body.size()) {
    transfer->too_large = true;
    return 0;
  }
  try {
    transfer->body.append(data, length);
  } catch (...) {
    transfer->out_of_memory = true;
    return 0;
  }
  return length;
}

std::string size_text(std::size_t bytes) {
  if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

Result<HttpAnswer, HttpFailure> http_request(const HttpRequest& request) {
  if (!global_ready()) return fail(HttpFailure{HttpFailure::Kind::client, "the HTTP client could not be initialised"});
  std::unique_ptr<CURL, EasyCleanup> handle(curl_easy_init());
  if (!handle) return fail(HttpFailure{HttpFailure::Kind::client, "the HTTP client could not be created"});
  CURL* curl = handle.get();

  const std::string url = "http://" + std::string(engine_address) + ":" + std::to_string(request.port) + request.path;
  Transfer transfer;
  transfer.handle = curl;
  transfer.max_body = request.max_body;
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
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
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
  if (transfer.refused_status) return HttpAnswer{transfer.status_seen, {}};
  if (transfer.too_large) {
    return fail(HttpFailure{HttpFailure::Kind::too_large, "the answer is larger than " + size_text(request.max_body),
                            transfer.body.size()});
  }
  if (transfer.out_of_memory) {
    return fail(HttpFailure{HttpFailure::Kind::too_large, "not enough memory to hold the answer", transfer.body.size()});
  }
  if (code != CURLE_OK) {
    std::string text = error_text[0] != '\0' ? error_text : curl_easy_strerror(code);
    return fail(HttpFailure{HttpFailure::Kind::transport, std::move(text)});
  }
  HttpAnswer answer{0, std::move(transfer.body)};
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
  return answer;
}

}  // namespace velmora_red_lib
