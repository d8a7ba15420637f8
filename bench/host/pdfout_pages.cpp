// Writes a redacted PDF from page pictures through the host's writer (its own thread, the OCR engine
// set up once for the text layer) and prints, as JSON, the time it took and the file's size.
// The PDF benchmark sets this beside pdftoppm + img2pdf and the `tesseract` program.
//   pdfout_pages [--searchable] --dpi 200 --out out.pdf page-01.png page-02.png …

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "lib/pdfout/pdfout_service.hpp"

int main(int argc, char** argv) {
  using namespace velmora_red_lib::pdfout;
  PdfJob job;
  int dpi = 200;
  std::string out;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--searchable") == 0) job.searchable = true;
    else if (std::strcmp(argv[i], "--dpi") == 0 && i + 1 < argc) dpi = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) out = argv[++i];
    else paths.emplace_back(argv[i]);
  }
  for (const auto& path : paths) {
    std::ifstream in(path, std::ios::binary);
    job.pages.push_back(PageImage{{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, dpi});
  }
  const auto start = std::chrono::steady_clock::now();
  PdfOutService service;
  std::promise<velmora_red_lib::Result<RedactedPdf>> done;
  auto result = done.get_future();
  service.submit(std::move(job), [&done](velmora_red_lib::Result<RedactedPdf> r) { done.set_value(std::move(r)); });
  velmora_red_lib::Result<RedactedPdf> pdf = result.get();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!pdf) {
    std::fprintf(stderr, "%s\n", pdf.error().c_str());
    return 1;
  }
  std::ofstream(out, std::ios::binary).write(reinterpret_cast<const char*>(pdf.value().bytes.data()),
                                             static_cast<std::streamsize>(pdf.value().bytes.size()));
  std::printf("{\"ms\":%.1f,\"bytes\":%zu}\n", ms, pdf.value().bytes.size());
  return 0;
}
