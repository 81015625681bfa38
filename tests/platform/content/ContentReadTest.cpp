/*
 * Checks the wording of the errors that content files give, since whoever edits those files has
 * little else to go by. The first tests cover the helpers that make outside text fit for a
 * one-line message. The rest parse small TOML texts and read them through field descriptions,
 * lists and sections, where an empty string means success and anything else is the full message
 * with file, line and field.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/content/ContentFile.h"
#include "platform/content/MessageText.h"

namespace engine {
namespace {

struct Quoted {
  std::string text, shown;
};

class QuoteTest : public ::testing::TestWithParam<Quoted> {};

TEST_P(QuoteTest, OutsideTextStaysOnOneShortLine) {
  EXPECT_EQ(QuoteForMessage(GetParam().text), GetParam().shown);
}

// The null case passes its length, because a plain literal would end at the null byte. Valid UTF-8
// such as the two bytes of é passes unchanged, while stray bytes come out as hex escapes. A text
// of 100 characters is cut to 40, with the dots inside the quotes.
INSTANTIATE_TEST_SUITE_P(
    Table, QuoteTest,
    ::testing::Values(Quoted{"goat", "\"goat\""}, Quoted{"a\nb", "\"a\\nb\""},
                      Quoted{"a\r\tb", "\"a\\r\\tb\""}, Quoted{"say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
                      Quoted{std::string("a\0b", 3), "\"a\\x00b\""}, Quoted{"\x1b[31m", "\"\\x1B[31m\""},
                      Quoted{"caf\xc3\xa9", "\"caf\xc3\xa9\""}, Quoted{"bad \xff\xc3", "\"bad \\xFF\\xC3\""},
                      Quoted{std::string(100, 'x'), "\"" + std::string(40, 'x') + "...\""}));

TEST(OneLineTest, ControlCharactersAreEscapedAndLongMessagesCut) {
  EXPECT_EQ(OneLine("a.toml:3: x: bad\nnext"), "a.toml:3: x: bad\\nnext");
  // Ten million characters still come out as 403, so the result's size does not grow with the
  // input.
  EXPECT_EQ(OneLine(std::string(10'000'000, 'y')).size(), 403u);
}

// An empty message means the text must be read without error.
struct BadTable {
  const char* text;
  const char* message;
};

class FieldTableTest : public ::testing::TestWithParam<BadTable> {};

// One table of every kind of field, read from the case's text.
std::string ReadAll(const std::string& text) {
  const ContentFile file = ContentFile::Parse(text, "t.toml");
  // A syntax error ends here with the parser's message, before any field is looked at.
  if (!file.ok()) return file.error();
  static constexpr std::string_view kKinds[] = {"small", "large"};
  std::string name;
  int count = 0, kind = 0;
  float weight = 0;
  double wait = 0;
  bool on = false;
  Vec2 at{0}, range{0};
  Vec3 dir{0}, colour{0};
  Vec4 tint{0};
  // Every field but name is optional, so a single name line is a valid table and a case can add
  // just the one field it wants to break.
  const ContentField fields[] = {
      ContentField::Text("name", &name).NotEmpty(),
      ContentField::Int("count", &count, 1, 10).Optional(),
      ContentField::Number("weight", &weight, 0, 5).Optional(),
      ContentField::Seconds("wait", &wait, 0, 60).Optional(),
      ContentField::Bool("on", &on).Optional(),
      ContentField::Point("at", &at, -10, 10).Optional(),
      ContentField::Pair("range", &range, 0, 10).Optional(),
      ContentField::Vector("dir", &dir, -1, 1).Optional(),
      ContentField::Rgba("tint", &tint, 0, 1).Optional(),
      ContentField::Colour("colour", &colour).Optional(),
      ContentField::Choice("kind", &kind, kKinds).Optional(),
  };
  return file.root().Read("thing.", fields);
}

TEST_P(FieldTableTest, NamesFileLineFieldAndProblem) {
  EXPECT_EQ(ReadAll(GetParam().text), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FieldTableTest,
    ::testing::Values(
        BadTable{"name = \"a\"\ncount = 3\nweight = 2.5\nwait = 1\non = true\nat = [1, 2]\nrange = [1, 2]\n"
                 "dir = [0, 1, 0]\ntint = [1, 1, 1, 0.5]\ncolour = \"#C99A4B\"\nkind = \"large\"\n",
                 ""},
        BadTable{"count = 3\n", "t.toml:1: thing.name: missing"},
        BadTable{"name = \"\"\n", "t.toml:1: thing.name: must be a non-empty string in double quotes"},
        BadTable{"name = \"a\"\ncolor = 1\n", "t.toml:2: thing.color: unknown field"},
        BadTable{"name = \"a\"\n\"co\\nlor\" = 1\n", "t.toml:2: thing.co\\nlor: unknown field"},
        BadTable{"name = \"a\"\ncount = 11\n", "t.toml:2: thing.count: must be a whole number from 1 to 10"},
        BadTable{"name = \"a\"\ncount = 2.5\n", "t.toml:2: thing.count: must be a whole number from 1 to 10"},
        BadTable{"name = \"a\"\nweight = nan\n", "t.toml:2: thing.weight: must be a number from 0 to 5"},
        BadTable{"name = \"a\"\nwait = 61\n", "t.toml:2: thing.wait: must be between 0 and 60 seconds"},
        BadTable{"name = \"a\"\non = 1\n", "t.toml:2: thing.on: must be true or false"},
        BadTable{"name = \"a\"\nat = [1]\n",
                 "t.toml:2: thing.at: must be a point [x, z] with each coordinate from -10 to 10"},
        BadTable{
            "name = \"a\"\nrange = [3, 2]\n",
            "t.toml:2: thing.range: must be a pair [low, high], low <= high, with each number from 0 to 10"},
        BadTable{"name = \"a\"\ndir = [0, 2, 0]\n",
                 "t.toml:2: thing.dir: must be [x, y, z] with each number from -1 to 1"},
        BadTable{"name = \"a\"\ntint = [1, 1, 1]\n",
                 "t.toml:2: thing.tint: must be [r, g, b, a] with each number from 0 to 1"},
        BadTable{"name = \"a\"\ncolour = \"tawny\"\n",
                 "t.toml:2: thing.colour: must be a colour like \"#C99A4B\""},
        BadTable{"name = \"a\"\nkind = \"huge\"\n",
                 "t.toml:2: thing.kind: must be one of \"small\", \"large\""},
        BadTable{
            "name = \"a\nb\"\n",
            "t.toml:1: Error while parsing string: unescaped control characters other than TAB (U+0009) are "
            "explicitly prohibited"}));

TEST(ContentFileTest, AnUnreadableFileNamesItsPath) {
  // With no text to point into, the error carries the path but no line number.
  const ContentFile file = ContentFile::Load("/nonexistent/x.toml");
  EXPECT_EQ(file.error(), "/nonexistent/x.toml: cannot be read");
}

TEST(ContentTableTest, ListsAndSectionsNameWhatIsWrong) {
  const ContentFile file = ContentFile::Parse("a = 1\nb = [1, 2]\n[[c]]\nx = 1\n[[c]]\nx = 2\n", "t.toml");
  ASSERT_TRUE(file.ok()) << file.error();
  std::vector<ContentTable> list;
  std::optional<ContentTable> section;
  EXPECT_EQ(file.root().List("", "c", list), "");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].Where(), "t.toml:5");
  // b is an array, but of numbers, so the message names the first element that is not a table.
  EXPECT_EQ(file.root().List("", "b", list), "t.toml:2: b[0]: must be a table");
  EXPECT_EQ(file.root().List("", "a", list), "t.toml:1: a: must be a list of [[a]] tables");
  EXPECT_EQ(file.root().Section("", "a", section), "t.toml:1: a: must be a table");
  // A section that is absent is no error: the call succeeds and leaves the optional empty, so a
  // caller has to test it before use.
  EXPECT_EQ(file.root().Section("", "none", section), "");
  EXPECT_FALSE(section.has_value());
}

}  // namespace
}  // namespace engine
