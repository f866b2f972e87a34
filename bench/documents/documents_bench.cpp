#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "corpus/corpus.hpp"
#include "documents/read_document.hpp"
#include "documents/word_document_builder.hpp"
#include "support/temporary_folder.hpp"
#include "support/zip_builder.hpp"

namespace {

namespace docs = talvenor::documents;

// The generated documents go into a folder of their own, removed at exit.
std::filesystem::path write_file(const std::string& name, const std::string& bytes) {
  static const talvenor::testing::TemporaryFolder folder;
  return folder.write(name, bytes);
}

std::string encoded(const std::string& utf8, const char* encoding) {
  UErrorCode status = U_ZERO_ERROR;
  std::string out(utf8.size() * 2 + 16, '\0');
  const int32_t length =
      ucnv_convert(encoding, "UTF-8", out.data(), static_cast<int32_t>(out.size()), utf8.data(),
                   static_cast<int32_t>(utf8.size()), &status);
  if (U_FAILURE(status)) throw std::runtime_error("cannot encode");
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::string xml_escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else
      out += c;
  }
  return out;
}

// A main part of about `bytes` bytes: the English corpus, one paragraph per line of it, each
// sentence a run of its own as word processors tend to write them.
std::string docx_main_part(std::size_t bytes) {
  const std::string text = talvenor::bench::english_text(bytes * 6 / 10);
  std::string body = "<w:p><w:r><w:t xml:space=\"preserve\">";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      body += "</w:t></w:r></w:p><w:p><w:r><w:t xml:space=\"preserve\">";
    } else if (text[i] == '.' && i + 1 < text.size() && text[i + 1] == ' ') {
      body +=
          ".</w:t></w:r><w:r><w:rPr><w:lang w:val=\"en-GB\"/></w:rPr><w:t xml:space=\"preserve\">";
    } else {
      body += xml_escaped(std::string(1, text[i]));
    }
  }
  body += "</w:t></w:r></w:p>";
  return talvenor::testing::document_xml(body);
}

void read_plain(benchmark::State& state, const std::string& name, const std::string& bytes) {
  const auto path = write_file(name, bytes);
  for (auto _ : state) benchmark::DoNotOptimize(docs::read_plain_text(path));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_PlainEnglishUtf8(benchmark::State& state) {
  read_plain(state, "english.txt", talvenor::bench::english_text(5 << 20));
}

void BM_PlainChineseUtf8(benchmark::State& state) {
  read_plain(state, "chinese.txt", talvenor::bench::chinese_text(1 << 20));
}

void BM_PlainChineseGb18030(benchmark::State& state) {
  read_plain(state, "chinese_gb.txt", encoded(talvenor::bench::chinese_text(1 << 20), "GB18030"));
}

// No byte-order mark: told from the structure of its code units.
void BM_PlainChineseUtf16WithoutMark(benchmark::State& state) {
  read_plain(state, "chinese_utf16.txt",
             encoded(talvenor::bench::chinese_text(1 << 20), "UTF-16LE"));
}

// English in UTF-8 with an é every 256 bytes and a stray windows-1252 byte every 4 KiB.
void BM_PlainEnglishUtf8WithStrayBytes(benchmark::State& state) {
  std::string text = talvenor::bench::english_text(5 << 20);
  for (std::size_t at = 0; at + 2 <= text.size(); at += 256) text.replace(at, 2, "é");
  for (std::size_t at = 7; at < text.size(); at += 4096) text[at] = '\x93';
  read_plain(state, "english_stray.txt", text);
}

void BM_PlainRussianWindows1251(benchmark::State& state) {
  read_plain(state, "russian.txt", encoded(talvenor::bench::russian_text(1 << 20), "windows-1251"));
}

void BM_Docx(benchmark::State& state) {
  const std::string main_part = docx_main_part(5 << 20);
  const auto path = write_file("english.docx", talvenor::testing::docx_bytes(main_part));
  for (auto _ : state) benchmark::DoNotOptimize(docs::read_docx(path));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * main_part.size()));
  state.counters["xml_bytes"] = static_cast<double>(main_part.size());
}

// A .doc holding `text` in pieces of about a MiB each, as a long document edited over time.
std::string word_document(const std::string& text, bool compressed) {
  docs::testing::WordDocumentPlan plan;
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  for (std::size_t at = 0; at < text.size(); at += kPiece) {
    plan.pieces.push_back({text.substr(at, kPiece), compressed});
  }
  return docs::testing::word_document_bytes(docs::testing::word_streams(plan)).bytes;
}

void read_word(benchmark::State& state, const std::string& name, const std::string& doc,
               std::size_t text_bytes) {
  const auto path = write_file(name, doc);
  for (auto _ : state) benchmark::DoNotOptimize(docs::read_word_binary(path));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text_bytes));
}

// 8-bit pieces: the English text with its line ends as paragraph marks.
void BM_WordBinaryEnglish(benchmark::State& state) {
  std::string text = talvenor::bench::english_text(6 << 20);
  for (char& c : text) c = c == '\n' ? '\r' : c;
  read_word(state, "english.doc", word_document(text, true), text.size());
}

// UTF-16 pieces; the bytes counted are the UTF-8 text read.
void BM_WordBinaryChinese(benchmark::State& state) {
  const std::string text = talvenor::bench::chinese_text(3 << 20);
  read_word(state, "chinese.doc", word_document(encoded(text, "UTF-16LE"), false), text.size());
}

// A Word 95 document of the PRC: GBK in 8-bit pieces of about a MiB; the bytes counted are
// the UTF-8 text read.
void BM_Word6Chinese(benchmark::State& state) {
  const std::string text = talvenor::bench::chinese_text(3 << 20);
  const std::string gbk = encoded(text, "GBK");
  docs::testing::Word6DocumentPlan plan{.language = 0x0804};
  for (std::size_t at = 0; at < gbk.size();) {
    std::size_t end = std::min(gbk.size(), at + (std::size_t{1} << 20));
    while (end < gbk.size() && (static_cast<unsigned char>(gbk[end - 1]) & 0x80)) ++end;  // whole
    plan.pieces.push_back(gbk.substr(at, end - at));
    at = end;
  }
  read_word(state, "chinese95.doc", docs::testing::word6_document_bytes(plan).bytes, text.size());
}

void read_saved(benchmark::State& state, const std::string& name, const std::string& bytes) {
  const auto path = write_file(name, bytes);
  for (auto _ : state) benchmark::DoNotOptimize(docs::read_document(path.string()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The English corpus as RTF, a paragraph a line, with the groups and control words of a
// word processor's runs.
void BM_RtfEnglish(benchmark::State& state) {
  const std::string text = talvenor::bench::english_text(5 << 20);
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n{\\pard\\plain ";
  for (const char c : text) {
    if (c == '\n') {
      rtf += "\\par}\n{\\pard\\plain\\f0\\fs24 ";
    } else if (c == '\\' || c == '{' || c == '}') {
      rtf += '\\';
      rtf += c;
    } else {
      rtf += c;
    }
  }
  read_saved(state, "english_rtf.doc", rtf + "\\par}}");
}

// Chinese as RTF writes it from a Chinese word processor: \'hh pairs in GBK.
void BM_RtfChinese(benchmark::State& state) {
  const std::string gbk = encoded(talvenor::bench::chinese_text(2 << 20), "GBK");
  std::string rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}";
  constexpr char kHex[] = "0123456789abcdef";
  for (const char c : gbk) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      rtf += "\\par\n";
    } else if (byte >= 0x80) {
      rtf += "\\'";
      rtf += kHex[byte >> 4];
      rtf += kHex[byte & 15];
    } else {
      rtf += c;
    }
  }
  read_saved(state, "chinese_rtf.doc", rtf + "}");
}

// The English corpus as a web page Word saves: a paragraph a line, in a styled class.
std::string web_page(const std::string& text) {
  std::string html =
      "<html><head><meta charset=\"utf-8\"><style>p.MsoNormal { margin: 0 }</style></head>"
      "<body><p class=MsoNormal>";
  for (const char c : text) {
    if (c == '\n') {
      html += "</p>\n<p class=MsoNormal><span lang=EN-GB>";
    } else {
      html += xml_escaped(std::string(1, c));
    }
  }
  return html + "</p></body></html>";
}

void BM_WebPage(benchmark::State& state) {
  read_saved(state, "english_html.doc", web_page(talvenor::bench::english_text(5 << 20)));
}

void BM_Word2003Xml(benchmark::State& state) {
  std::string xml = docx_main_part(5 << 20);
  const std::string from = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
  const std::size_t at = xml.find(from);
  if (at == std::string::npos) throw std::runtime_error("no namespace");
  xml.replace(at, from.size(), "http://schemas.microsoft.com/office/word/2003/wordml");
  read_saved(state, "english_xml.doc", xml);
}

}  // namespace

BENCHMARK(BM_Word6Chinese)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfEnglish)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfChinese)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Word2003Xml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordBinaryEnglish)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordBinaryChinese)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainEnglishUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainChineseUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainChineseGb18030)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRussianWindows1251)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainChineseUtf16WithoutMark)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainEnglishUtf8WithStrayBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Docx)->Unit(benchmark::kMillisecond);
