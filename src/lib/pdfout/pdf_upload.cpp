/*
 * Handles the two halves of an upload: checked arguments become a grant held behind a one-use
 * path, and the body posted to that path is later cut into pages by the grant's sizes. Both halves
 * rely on the sizes being in page order, since the body has no separators.
 */
#include "lib/pdfout/pdf_upload.hpp"

namespace velmora_red_lib::pdfout {
namespace {

std::string argument_error(const char* name, const char* expected) {
  return "invalid args `" + std::string(name) + "` for command `" + std::string(pdfout_upload_command) +
         "`: expected " + expected;
}

}  // namespace

// Stops at the first bad argument. The limits quoted in the messages are typed out, so they must
// change together with the constants.
Result<PdfUploadGrant> parse_pdf_upload(const nlohmann::json& args) {
  if (!args.is_object()) return fail(argument_error("sizes", "an object of arguments"));
  PdfUploadGrant grant;
  const auto sizes = args.find("sizes");
  if (sizes == args.end() || !sizes->is_array() || sizes->empty() || sizes->size() > pdfout_max_pages)
    return fail(argument_error("sizes", "a list of 1 to 5000 picture sizes"));
  std::size_t total = 0;
  for (const auto& size : *sizes) {
    // The lower bound is tested before the cast to unsigned, where a negative size would turn into
    // a huge one.
    if (!size.is_number_integer() || size.get<std::int64_t>() < 1 ||
        static_cast<std::uint64_t>(size.get<std::int64_t>()) > pdfout_upload_max_bytes)
      return fail(argument_error("sizes", "picture sizes in bytes, each at least 1"));
    grant.sizes.push_back(static_cast<std::size_t>(size.get<std::int64_t>()));
    total += grant.sizes.back();
    // Checked after each addition: the total before it and the new size are both at most 1 GiB, so
    // the sum cannot wrap.
    if (total > pdfout_upload_max_bytes) return fail(std::string("pdf: the pages are larger than 1024 MiB together"));
  }
  const auto dpi = args.find("dpi");
  if (dpi == args.end() || !dpi->is_number_integer() || dpi->get<std::int64_t>() < pdfout_least_dpi ||
      dpi->get<std::int64_t>() > pdfout_most_dpi)
    return fail(argument_error("dpi", "a resolution from 50 to 600"));
  grant.dpi = static_cast<int>(dpi->get<std::int64_t>());
  const auto searchable = args.find("searchable");
  if (searchable == args.end() || !searchable->is_boolean()) return fail(argument_error("searchable", "a boolean"));
  grant.searchable = searchable->get<bool>();
  return grant;
}

CommandReply issue_pdf_upload(PdfUploads& uploads, const nlohmann::json& args) {
  Result<PdfUploadGrant> grant = parse_pdf_upload(args);
  if (!grant) return {false, grant.error()};
  const std::optional<std::string> token = uploads.issue(std::move(grant).value());
  if (!token) return {false, "pdf: no random bytes for an upload path could be had"};
  return {true, nlohmann::ordered_json{{"path", std::string(pdfout_upload_prefix) + *token}}};
}

// Page n starts where the sizes before it end: sizes 3 and 5 cut an 8-byte body into bytes 0 to 2
// and 3 to 7.
Result<PdfJob> split_posted_pages(const PdfUploadGrant& grant, const std::vector<std::uint8_t>& body) {
  std::size_t total = 0;
  for (std::size_t size : grant.sizes) total += size;
  // The exact match must come before the cutting, as it keeps every range below inside the body.
  if (total != body.size())
    return fail("pdf: the post carried " + std::to_string(body.size()) + " bytes where its pages make " +
                std::to_string(total));
  PdfJob job;
  job.searchable = grant.searchable;
  std::size_t at = 0;
  for (std::size_t size : grant.sizes) {
    job.pages.push_back(PageImage{std::vector<std::uint8_t>(body.begin() + at, body.begin() + at + size), grant.dpi});
    at += size;
  }
  return job;
}

}  // namespace velmora_red_lib::pdfout
