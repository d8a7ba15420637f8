#pragma once
// Page pictures for a redacted PDF posted as raw bytes to the app's own scheme, as OCR pages are
// (lib/bridge/ocr_upload.hpp), and the written file sent back in the answer:
//
//   1. postMessage({ cmd: "pdfout_upload", args: { sizes: [n1, n2, …], dpi: 200, searchable: true } })
//        → {"ok":true,"value":{"path":"/pdfout/<64 hex digits>"}}
//   2. fetch(path, { method: "POST", body: <the pictures, one after another, of those sizes> })
//        → 200 "application/pdf" with the file, or 400/422 with {"ok":false,"error":"pdf: …"}
//
// A path is good for one post, soon after it was issued; every other request under the prefix is
// refused as the OCR route refuses it.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/bridge/dispatcher.hpp"
#include "lib/core/result.hpp"
#include "lib/core/single_use_tokens.hpp"
#include "lib/pdfout/pdfout_service.hpp"

namespace velmora_red_lib::pdfout {

inline constexpr std::string_view pdfout_upload_command = "pdfout_upload";
inline constexpr std::string_view pdfout_upload_prefix = "/pdfout/";
/// Two hundred pages of colour at 300 dpi stay under it.
inline constexpr std::size_t pdfout_upload_max_bytes = std::size_t{1} << 30;
inline constexpr std::size_t pdfout_max_pages = 5000;
inline constexpr int pdfout_least_dpi = 50;
inline constexpr int pdfout_most_dpi = 600;
inline constexpr std::chrono::minutes pdfout_upload_lifetime{5};

/// What an upload path lets the page post: pictures of these sizes, at one resolution.
struct PdfUploadGrant {
  std::vector<std::size_t> sizes;
  int dpi = 200;
  bool searchable = false;
};

using PdfUploads = SingleUseTokens<PdfUploadGrant>;

/// The grant of `pdfout_upload`'s arguments; an argument error of the bridge's kind otherwise.
Result<PdfUploadGrant> parse_pdf_upload(const nlohmann::json& args);

/// `pdfout_upload`: reads the arguments and issues a path to post the pictures to.
CommandReply issue_pdf_upload(PdfUploads& uploads, const nlohmann::json& args);

/// Cuts a posted body into its pages by the grant's sizes; fails when the two disagree.
Result<PdfJob> split_posted_pages(const PdfUploadGrant& grant, const std::vector<std::uint8_t>& body);

}  // namespace velmora_red_lib::pdfout
