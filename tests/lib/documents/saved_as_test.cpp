/*
 * Checks that documents saved under a .doc name but holding RTF, a web page, a single-file MIME
 * page or Word 2003 XML come back from read_document as plain UTF-8 text, and that broken ones are
 * refused with exact sentences. Fixture files are read by name. Made-up cases are written byte for
 * byte into a TemporaryFolder and read from there. Each table of cases runs under SCOPED_TRACE, so
 * a failure names its case. Refusals go through expect_refusal, which compares the whole
 * DocumentError sentence, file name included.
 */
#include <gtest/gtest.h>

#include <string>

#include "document_fixture.hpp"
#include "documents/read_document.hpp"
#include "platform/utf8_path.hpp"
#include "refusal.hpp"
#include "support/temporary_folder.hpp"

namespace talvenor::documents {
namespace {

using talvenor::testing::TemporaryFolder;

// read_document takes a UTF-8 path string, so the fixture's filesystem path is converted first.
std::string read_fixture(const char* name) {
  return read_document(platform::path_to_utf8(document_fixture(name)));
}

// The words each fixture shows in the word processor that saved it as RTF or HTML.
TEST(SavedAs, ReadsWhatAWordProcessorSavedUnderADocName) {
  // The RTF and HTML fixtures share this text, and each case appends the rest of its own document.
  const std::string garden =
      "The garden wakes early in spring.\n“Quotes”, ‘apostrophes’ and dashes – all … cost "
      "€5; café.\n春天来了，花园里的花都开了。\nFruit\nColour\n";
  // The RTF fixture's expected text has a blank line after the table row that the HTML one lacks,
  // matching the line RTF reading gives each row end in ReadsRtf.
  const struct {
    const char* file;
    std::string text;
  } cases[] = {
      {"rtf_saved_as.doc", garden + "\nApple\nRed\n\nRead the garden guide today.\n"},
      {"rtf_box_and_field.doc", "Before the box after the box.\nPage 1\tend\nnext line\nlast\n"},
      {"rtf_ruby_hidden_deleted.doc",
       "Cities 東京 and 北京 today.\nKept insertedword end.\nShown unhidden visible.\n"},
      {"html_saved_as.doc", garden + "Apple\nRed\nRead the garden guide today.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(read_fixture(c.file), c.text);
  }
}

// One made-up document: a label for the trace, the raw bytes to write, and the exact text expected
// back.
struct Case {
  const char* what;
  std::string bytes;
  std::string text;
};

// Every case is written to the same name, saved.doc, overwriting the one before. The name
// therefore cannot tell RTF, HTML, MIME and XML apart; only the bytes differ.
void expect_texts(const Case* cases, std::size_t count) {
  TemporaryFolder dir;
  for (std::size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(read_document(platform::path_to_utf8(dir.write("saved.doc", cases[i].bytes))),
              cases[i].text);
  }
}

TEST(SavedAs, ReadsRtf) {
  const Case cases[] = {
      {"\\u with its fallback left out, by \\uc",
       "{\\rtf1\\ansi\\uc1 caf\\u233\\'e9 \\uc2 \\u26149\\'b4\\'ba x \\u-10179?\\u-8704?\\par}",
       "café 春 x 😀\n"},
      {"\\'hh in the document's code page",
       "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil SimSun;}}\\'b4\\'ba\\'cc\\'ec\\par}",
       "春天\n"},
      {"\\'hh in the code page of the font's character set",
       "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil\\fcharset136 "
       "PMingLiU{\\*\\panose 02020500000000000000};}{\\f2\\fcharset204 Arial Cyr;}}\\f0 caf\\'e9 "
       "{\\f1 \\'aa\\'e1\\'b6\\'e9} {\\f2 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}\\par}",
       "café 花園 Привет\n"},
      {"destinations without body text left out",
       "{\\rtf1{\\*\\generator Writer;}{\\info{\\title Title}{\\author Me}}{\\stylesheet{Normal;}}"
       "{\\colortbl;\\red0\\green0\\blue0;}{\\header Head}Body {\\footnote note}text "
       "{\\*\\unknown words}{\\pict\\pngblip 0a0b0c}{\\object{\\*\\objdata 0101}{\\result "
       "shown}}\\par}",
       "Body text shown\n"},
      {"fields: results kept, instructions left out; ruby's base kept",
       "{\\rtf1 See {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt the guide}}, "
       "{\\field{\\*\\fldinst {EQ \\\\o\\\\ad(\\\\s\\\\up 9(\\u12392?),\\u26481?)}}{\\fldrslt }}"
       ".\\par}",
       "See the guide, 東.\n"},
      {"tables: a line after each cell and row",
       "{\\rtf1\\trowd\\cellx1000\\cellx2000 A\\cell B\\cell\\row\\trowd\\cellx1000 C\\cell\\row}",
       "A\nB\n\nC\n\n"},
      {"hidden and deleted text left out",
       "{\\rtf1 kept {\\v hidden }{\\deleted gone }shown \\v still\\v0 back\\par}",
       "kept shown back\n"},
      {"escapes, symbols and breaks",
       "{\\rtf1 \\{braces\\} \\\\ non\\~break \\_hy\\-phen \\emdash \\lquote q\\rquote "
       "\\tab t\\line l\\\r\nm}",
       "{braces} \\ non\u00A0break -hyphen —‘q’\tt\nl\nm"},
      {"binary data skipped by its count",
       std::string("{\\rtf1 a\\bin3 ") + std::string("\x01}\x03", 3) + "b}", "ab"},
  };
  // std::size counts the array, so adding a case needs no other change.
  expect_texts(cases, std::size(cases));
}

TEST(SavedAs, ReadsWebPages) {
  // The charset is declared in a meta element only; the title and style inside head must not
  // appear in the text.
  const std::string page_1251 =
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
      "charset=windows-1251\"><title>Title</title><style>p { color: red }</style></head>"
      "<body><p>\xCF\xF0\xE8\xE2\xE5\xF2</p></body></html>";
  // In the quoted-printable case, =3D stands for = and a trailing = before the line break joins
  // "long" and " line". That part's charset comes from a header continued on a tab-indented line.
  // The base64 body is split over two lines and must decode as one.
  const Case cases[] = {
      {"blocks, blanks collapsed, entities, script, style and head left out",
       "<!DOCTYPE html><html><head><title>Title</title><script>var x = 1;</script></head>"
       "<body><h1>Big  title</h1><p>One\n  two&nbsp;three &amp; caf&eacute;<br>next</p>"
       "<script>document.write('no')</script><ul><li>a</li><li>b</li></ul>"
       "<table><tr><td>c1</td><td>c2</td></tr></table><pre>x\ty\nz</pre></body></html>",
       "Big title\nOne two three & café\nnext\na\nb\nc1\nc2\nx\ty\nz\n"},
      {"the charset its meta element declares", page_1251, "Привет\n"},
      {"the charset detected when none is declared",
       "<html><body><p>\xB4\xBA\xCC\xEC\xC0\xB4\xC1\xCB\xA3\xAC\xBB\xA8\xD4\xB0\xC0\xEF\xB5\xC4"
       "\xBB\xA8\xB6\xBC\xBF\xAA\xC1\xCB\xA1\xA3</p></body></html>",
       "春天来了，花园里的花都开了。\n"},
      {"a single-file page: its text/html part, quoted-printable, in its MIME charset",
       "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"----=_Next\"\r\n\r\n"
       "------=_Next\r\nContent-Type: text/css\r\n\r\np { }\r\n"
       "------=_Next\r\nContent-Type: text/html;\r\n\tcharset=\"windows-1252\"\r\n"
       "Content-Transfer-Encoding: quoted-printable\r\n\r\n<html><body><p class=3D\"x\">Caf=E9 "
       "=93long=\r\n line=94</p></body></html>\r\n------=_Next--\r\n",
       "Café “long line”\n"},
      {"a single-file page in base64",
       "MIME-Version: 1.0\nContent-Type: text/html; charset=utf-8\n"
       "Content-Transfer-Encoding: "
       "base64\n\nPGh0bWw+PGJvZHk+PHA+\n5pil5aSpPC9wPjwvYm9keT48L2h0bWw+\n",
       "春天\n"},
  };
  // The five cases run one after another, each overwriting saved.doc.
  expect_texts(cases, std::size(cases));
}

// The HTML parser knows HTML's own entities only: a page cannot declare more.
TEST(SavedAs, ExpandsNoEntityAPageDeclares) {
  // The file goes through read_document like any other, with nothing to say it is HTML but its
  // bytes.
  TemporaryFolder dir;
  const std::string text = read_document(platform::path_to_utf8(dir.write(
      "saved.doc",
      "<!DOCTYPE html [<!ENTITY boom \"lots\">]><html><body><p>a &boom; b</p></body></html>")));
  // The reference must survive exactly as written, and the entity's value must appear nowhere in
  // the text.
  EXPECT_NE(text.find("a &boom; b"), std::string::npos) << text;
  EXPECT_EQ(text.find("lots"), std::string::npos) << text;
}

TEST(SavedAs, ReadsWord2003Xml) {
  // This prolog declares the Word 2003 namespace, and each case appends a body to it.
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<?mso-application progid=\"Word.Document\"?>\n<w:wordDocument "
      "xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\" "
      "xmlns:o=\"urn:schemas-microsoft-com:office:office\">";
  // The expected text drops "quiet " because its character style Quiet sets w:vanish, and it drops
  // "hidden " because of a direct w:vanish. The delText, instrText, footnote, sectPr header and
  // document properties add nothing, and the last paragraph gets no closing newline.
  const Case cases[] = {
      {"paragraphs, tabs, breaks and tables; properties, headers and notes left out",
       head + "<o:DocumentProperties><o:Author>Me</o:Author></o:DocumentProperties>"
              "<w:styles><w:style w:type=\"character\" w:styleId=\"Quiet\"><w:rPr><w:vanish/>"
              "</w:rPr></w:style></w:styles><w:body><w:p><w:r><w:t>One</w:t><w:tab/><w:t>two"
              "</w:t><w:br/><w:t>three</w:t></w:r><w:r><w:footnote><w:p><w:r><w:t>note</w:t>"
              "</w:r></w:p></w:footnote></w:r></w:p><w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell"
              "</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p><w:r><w:rPr><w:rStyle w:val=\"Quiet\"/>"
              "</w:rPr><w:t>quiet </w:t></w:r><w:r><w:rPr><w:vanish/></w:rPr><w:t>hidden </w:t>"
              "</w:r><w:r><w:delText>gone </w:delText><w:instrText>PAGE</w:instrText><w:t>shown"
              "</w:t></w:r></w:p><w:sectPr><w:hdr w:type=\"odd\"><w:p><w:r><w:t>Head</w:t></w:r>"
              "</w:p></w:hdr></w:sectPr></w:body></w:wordDocument>",
       "One\ttwo\nthree\ncell\nshown"},
  };
  // The single case is passed as an array, so more can join it without any other change.
  expect_texts(cases, std::size(cases));
}

// Each reason is the part of the message after the file name and before the full stop.
TEST(SavedAs, RefusesWhatItCannotReadWithAClearReason) {
  // The depth case opens 100000 groups and never closes them, yet its expected reason is the
  // depth, not the early end.
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"RTF cut short", "{\\rtf1 text {\\b bold",
       "it is damaged (it ends before its groups close)"},
      {"RTF nested past any writer's depth", "{\\rtf1 " + std::string(100000, '{'),
       "it is damaged (its groups nest too deeply)"},
      {"a single-file page without a page",
       "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b\"\r\n\r\n--b\r\n"
       "Content-Type: image/png\r\n\r\nxx\r\n--b--\r\n",
       "it is a single-file web page without a page of text"},
      {"Word 2003 XML with a DOCTYPE",
       "<?xml version=\"1.0\"?><!DOCTYPE w:wordDocument [<!ENTITY e \"x\">]><w:wordDocument "
       "xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\">&e;</w:wordDocument>",
       "it is damaged or hostile (its XML has a DOCTYPE declaration, which DOCX never uses)"},
      {"Word 2003 XML cut short",
       "<?xml version=\"1.0\"?><w:wordDocument "
       "xmlns:w=\"http://schemas.microsoft.com/office/word/2003/wordml\"><w:body><w:p>",
       "it is damaged (its XML is broken at line 1: no element found)"},
  };
  // One folder serves all cases; each writes bad.doc afresh before it is read.
  TemporaryFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The lambda adapts read_document, which takes a UTF-8 string, to the filesystem path that
    // expect_refusal passes.
    expect_refusal([](const auto& path) { return read_document(platform::path_to_utf8(path)); },
                   dir.write("bad.doc", c.bytes), c.reason);
  }
}

}  // namespace
}  // namespace talvenor::documents
