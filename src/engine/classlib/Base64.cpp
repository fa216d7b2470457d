#include "engine/classlib/Base64.h"

#include "engine/classlib/FormatException.h"

#include <array>
#include <string>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kInvalid = -1;
constexpr int8_t kPad = -2;
constexpr int8_t kSpace = -3;

constexpr std::array<int8_t, 256> BuildDecodeTable() {
  std::array<int8_t, 256> table{};
  table.fill(kInvalid);
  for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  table['='] = kPad;
  for (char c : {' ', '\t', '\r', '\n'}) table[static_cast<uint8_t>(c)] = kSpace;
  return table;
}
constexpr std::array<int8_t, 256> kDecode = BuildDecodeTable();

std::string Describe(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 0x21 && u < 0x7f) return std::string("'") + c + "'";
  static constexpr char hex[] = "0123456789ABCDEF";
  return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    uint32_t v = uint32_t{bytes[i]} << 16;
    if (rest == 2) v |= uint32_t{bytes[i + 1]} << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::vector<uint8_t> Base64::Decode(std::string_view text) {
  // First pass: validate and count, so that the result is allocated once and a hostile text
  // never costs more than its own length.
  size_t symbols = 0;
  size_t pads = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    int8_t code = kDecode[static_cast<uint8_t>(text[i])];
    if (code == kSpace) continue;
    if (code == kInvalid) {
      throw FormatException("Invalid Base64 text: " + Describe(text[i]) + " at position " +
                            std::to_string(i) + " is not a Base64 character");
    }
    if (code == kPad) {
      ++pads;
      continue;
    }
    if (pads > 0) {
      throw FormatException("Invalid Base64 text: padding '=' before the character at position " +
                            std::to_string(i));
    }
    ++symbols;
  }
  if (pads > 2) {
    throw FormatException("Invalid Base64 text: " + std::to_string(pads) +
                          " padding characters, at most 2 are allowed");
  }
  if ((symbols + pads) % 4 != 0) {
    throw FormatException("Invalid Base64 text: length " + std::to_string(symbols + pads) +
                          " (without white space) is not a multiple of 4");
  }
  // A group of four that is all padding, or one real symbol plus three pads, cannot occur: the
  // pad count is at most 2 and the total is a multiple of 4, so the last group has 2 or 3 symbols.

  std::vector<uint8_t> out;
  out.reserve(symbols * 3 / 4);
  uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    int8_t code = kDecode[static_cast<uint8_t>(c)];
    if (code < 0) continue;
    acc = (acc << 6) | static_cast<uint32_t>(code);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(acc >> bits));
      acc &= (1u << bits) - 1;
    }
  }
  return out;
}

}  // namespace engine
