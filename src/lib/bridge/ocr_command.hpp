#pragma once
// `ocr_page`: the page sends one page image and gets its words back. Unlike the commands of
// the dispatcher it does not run on the command thread: it is queued to the OCR thread, so a
// completion or a status poll never waits behind a page being read, nor a page behind them.
//
//   postMessage({ cmd: "ocr_page", args: { image: "<base64 of a PNG, JPEG or TIFF>", page: 0 } })
//   (`page`, optional, picks the page of a multi-page TIFF, from 0)
//   → {"ok":true,"value":{"width":…,"height":…,"meanConfidence":…,
//                          "words":[{"text":"Ada","conf":96.1,"box":[l,t,r,b],"line":0,"para":0},…]}}
//   → {"ok":false,"error":"ocr: …"}  (a damaged image, an empty one, no recognition data)

#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lib/bridge/dispatcher.hpp"
#include "lib/ocr/ocr_page.hpp"

namespace velmora_red_lib {

class OcrService;

inline constexpr std::string_view ocr_page_command = "ocr_page";

/// Reads the arguments and queues the page; `reply` is called exactly once: at once for an
/// argument error, else on the OCR thread when the page is read (or never, after the service stopped).
void dispatch_ocr_page(OcrService& service, const nlohmann::json& args, std::function<void(CommandReply)> reply);

nlohmann::ordered_json to_json(const OcrPage& page);

}  // namespace velmora_red_lib
