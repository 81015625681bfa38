/*
 * Scans the objective text for "kill", then takes either a number or "the" and a single animal.
 * Only the numbered form goes on to look for "one of them" and the kind named after it. Text that
 * fits neither form returns the default objective.
 */
#include "game/autoplay/ObjectiveReading.h"

#include <cctype>

namespace autoplay {

namespace {

// Only the text is lowered, so word must be given in lower case.
bool StartsWithWord(std::string_view text, size_t at, std::string_view word) {
  if (text.size() < at + word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
  }
  return true;
}

size_t FindWord(std::string_view text, std::string_view word, size_t from = 0) {
  for (size_t i = from; i + word.size() <= text.size(); ++i) {
    // Only the start of the word is checked: "Kills" matches "kill", while "skill" does not.
    if ((i == 0 || !std::isalpha(static_cast<unsigned char>(text[i - 1]))) && StartsWithWord(text, i, word))
      return i;
  }
  return std::string_view::npos;
}

size_t SkipSpaces(std::string_view text, size_t i) {
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

}  // namespace

Objective ReadObjective(std::string_view text) {
  Objective o;
  const size_t kill = FindWord(text, "kill");
  if (kill == std::string_view::npos) return o;
  size_t i = SkipSpaces(text, kill + 4);
  int n = 0;
  bool digits = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    n = n * 10 + (text[i++] - '0');
    digits = true;
    // Stops a long run of digits before the int can overflow: "12345" ends as 1234.
    if (n > 1000) break;
  }
  // "kill the goat": one animal of the named kind.
  if (!digits) {
    if (!StartsWithWord(text, i, "the ")) return o;
    n = 1;
    i += 4;
    const size_t end = text.find_first_of(" ,.", i);
    o.kind = std::string(text.substr(i, end == std::string_view::npos ? text.size() - i : end - i));
    // "kill the goat" gives 1 kill of kind "Goat". The numbered form below keeps the text's own
    // capitals.
    if (!o.kind.empty()) o.kind[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(o.kind[0])));
    o.kills = n;
    return o;
  }
  o.kills = n;
  const size_t among = FindWord(text, "one of them", i);
  if (among == std::string_view::npos) return o;
  // 11 is the length of "one of them". After the article, the kind runs to the next space, comma
  // or full stop, so it is a single word.
  i = SkipSpaces(text, among + 11);
  if (StartsWithWord(text, i, "an ")) {
    i += 3;
  } else if (StartsWithWord(text, i, "a ")) {
    i += 2;
  }
  i = SkipSpaces(text, i);
  const size_t end = text.find_first_of(" ,.", i);
  o.kind = std::string(text.substr(i, end == std::string_view::npos ? text.size() - i : end - i));
  return o;
}

}  // namespace autoplay
