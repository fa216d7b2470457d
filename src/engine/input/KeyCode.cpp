/*
 * Translates key codes to and from two sets of text: enumerator names such as "PageUp" and input
 * names such as "page up". BuildRows makes one row per key, KeyTables indexes the rows by code and
 * by each text, and the four lookups share that single table. Unknown input is not an error: it
 * gives an empty view or no value. Matching is exact, including case.
 */
#include "engine/input/KeyCode.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct KeyRow {
  KeyCode code;
  std::string name;      // the enumerator
  std::string key_name;  // what Input.GetKey(text) takes
};

// Keys that come in numbered runs (digits, letters, keypad digits, function keys, mouse buttons)
// are generated; the others are listed.
std::vector<KeyRow> BuildRows() {
  auto k = [](int code) { return static_cast<KeyCode>(code); };
  std::vector<KeyRow> rows = {
      {k(8), "Backspace", "backspace"},     {k(9), "Tab", "tab"},
      {k(12), "Clear", "clear"},            {k(13), "Return", "return"},
      {k(19), "Pause", "pause"},            {k(27), "Escape", "escape"},
      {k(32), "Space", "space"},            {k(33), "Exclaim", "!"},
      {k(34), "DoubleQuote", "\""},         {k(35), "Hash", "#"},
      {k(36), "Dollar", "$"},               {k(37), "Percent", "%"},
      {k(38), "Ampersand", "&"},            {k(39), "Quote", "'"},
      {k(40), "LeftParen", "("},            {k(41), "RightParen", ")"},
      {k(42), "Asterisk", "*"},             {k(43), "Plus", "+"},
      {k(44), "Comma", ","},                {k(45), "Minus", "-"},
      {k(46), "Period", "."},               {k(47), "Slash", "/"},
      {k(58), "Colon", ":"},                {k(59), "Semicolon", ";"},
      {k(60), "Less", "<"},                 {k(61), "Equals", "="},
      {k(62), "Greater", ">"},              {k(63), "Question", "?"},
      {k(64), "At", "@"},                   {k(91), "LeftBracket", "["},
      {k(92), "Backslash", "\\"},           {k(93), "RightBracket", "]"},
      {k(94), "Caret", "^"},                {k(95), "Underscore", "_"},
      {k(96), "BackQuote", "`"},            {k(123), "LeftCurlyBracket", "{"},
      {k(124), "Pipe", "|"},                {k(125), "RightCurlyBracket", "}"},
      {k(126), "Tilde", "~"},               {k(127), "Delete", "delete"},
      {k(266), "KeypadPeriod", "[.]"},      {k(267), "KeypadDivide", "[/]"},
      {k(268), "KeypadMultiply", "[*]"},    {k(269), "KeypadMinus", "[-]"},
      {k(270), "KeypadPlus", "[+]"},        {k(271), "KeypadEnter", "enter"},
      {k(272), "KeypadEquals", "equals"},   {k(273), "UpArrow", "up"},
      {k(274), "DownArrow", "down"},        {k(275), "RightArrow", "right"},
      {k(276), "LeftArrow", "left"},        {k(277), "Insert", "insert"},
      {k(278), "Home", "home"},             {k(279), "End", "end"},
      {k(280), "PageUp", "page up"},        {k(281), "PageDown", "page down"},
      {k(300), "Numlock", "numlock"},       {k(301), "CapsLock", "caps lock"},
      {k(302), "ScrollLock", "scroll lock"}, {k(303), "RightShift", "right shift"},
      {k(304), "LeftShift", "left shift"},  {k(305), "RightControl", "right ctrl"},
      {k(306), "LeftControl", "left ctrl"}, {k(307), "RightAlt", "right alt"},
      {k(308), "LeftAlt", "left alt"},      {k(309), "RightCommand", "right cmd"},
      {k(310), "LeftCommand", "left cmd"},  {k(311), "LeftWindows", "left super"},
      {k(312), "RightWindows", "right super"}, {k(313), "AltGr", "alt gr"},
      {k(315), "Help", "help"},             {k(316), "Print", "print screen"},
      {k(317), "SysReq", "sys req"},        {k(318), "Break", "break"},
      {k(319), "Menu", "menu"},
  };
  for (int i = 0; i < 10; ++i) {
    rows.push_back({k(48 + i), "Alpha" + std::to_string(i), std::to_string(i)});
    // Brackets keep keypad names apart from the digit row: i = 5 gives code 53 as "5" and code 261
    // as "[5]". Without them both would claim one entry in by_key_name.
    rows.push_back({k(256 + i), "Keypad" + std::to_string(i), "[" + std::to_string(i) + "]"});
  }
  for (int i = 0; i < 26; ++i) {
    char letter = static_cast<char>('a' + i);
    // The two texts differ in case: i = 2 gives code 99, whose enumerator is "C" and whose input
    // name is "c".
    rows.push_back({k(97 + i), std::string(1, static_cast<char>('A' + i)), std::string(1, letter)});
  }
  // Counts from 1 because 281 is already PageDown: F1 is 282 and F15 is 296.
  for (int i = 1; i <= 15; ++i) rows.push_back({k(281 + i), "F" + std::to_string(i), "f" + std::to_string(i)});
  for (int i = 0; i <= 6; ++i) rows.push_back({k(323 + i), "Mouse" + std::to_string(i), "mouse " + std::to_string(i)});
  return rows;
}

// The maps hold pointers and views into rows rather than copies, so rows must not grow, shrink or
// have its strings edited once the constructor has run, and a copied KeyTables would still point
// into the original.
struct KeyTables {
  std::unordered_map<int, const KeyRow*> by_code;
  std::unordered_map<std::string_view, KeyCode> by_name;
  std::unordered_map<std::string_view, KeyCode> by_key_name;
  std::vector<KeyRow> rows;

  KeyTables() : rows(BuildRows()) {
    // The reference matters: taking each row by value would leave the maps pointing at a dead loop
    // variable.
    for (const KeyRow& row : rows) {
      by_code[static_cast<int>(row.code)] = &row;
      by_name[row.name] = row.code;
      by_key_name[row.key_name] = row.code;
    }
    // Names without a row of their own. The two Apple names work one way only: "LeftApple" parses
    // to LeftCommand, yet KeyCodeName gives back "LeftCommand".
    by_name["None"] = KeyCode::None;
    by_name["LeftApple"] = KeyCode::LeftCommand;
    by_name["RightApple"] = KeyCode::RightCommand;
  }
};

const KeyTables& Tables() {
  // Built once, on the first lookup, and kept until the program exits, so the views that the
  // lookups return stay valid after the call.
  static const KeyTables tables;
  return tables;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  // None has no row, so it is answered here; KeyName has no such case and returns an empty view
  // for it.
  if (key == KeyCode::None) return "None";
  auto& t = Tables().by_code;
  auto it = t.find(static_cast<int>(key));
  return it == t.end() ? std::string_view() : std::string_view(it->second->name);
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  auto& t = Tables().by_name;
  auto it = t.find(name);
  if (it == t.end()) return std::nullopt;
  return it->second;
}

std::string_view KeyName(KeyCode key) {
  auto& t = Tables().by_code;
  auto it = t.find(static_cast<int>(key));
  return it == t.end() ? std::string_view() : std::string_view(it->second->key_name);
}

// Takes the input names, not the enumerators: "left shift" is found, "LeftShift" is not.
std::optional<KeyCode> KeyCodeFromKeyName(std::string_view name) {
  auto& t = Tables().by_key_name;
  auto it = t.find(name);
  if (it == t.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
