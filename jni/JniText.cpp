/*
 * Converts between plain UTF-8 and the modified form JNI uses. Both directions share one strict
 * decoder and one encoder, and differ in how they treat NUL and surrogates. What can't be decoded
 * is replaced and the scan goes on, so a conversion never fails as a whole. The two JNI functions
 * at the end wrap these conversions.
 */
#include "jni/JniText.h"

#include <cstdint>

namespace jniglue {
namespace {

const char kReplacement[] = "\xEF\xBF\xBD";

// Surrogate values take the three-byte branch unchecked, which toModifiedUtf8 relies on. U+20AC,
// for instance, becomes E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at s[i] (up to four bytes, no overlong forms); 0 bytes used when malformed.
// Modified UTF-8's two-byte NUL and lone surrogates are let through, the caller sorts them out.
std::size_t decode(const std::string& s, std::size_t i, std::uint32_t& cp) {
  auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  std::uint8_t b = byte(i);
  // The lead byte's top bits give the length: C3 starts two bytes, while a stray continuation byte
  // such as 80 matches no pattern and gives 0.
  std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  // The mask drops the length bits, leaving 1F, 0F or 07 for two, three or four bytes.
  cp = len == 1 ? b : b & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Smallest code point allowed per length. C1 81 decodes to 0x41, below 0x80, and is refused as
  // overlong; C0 80 passes through the nul exception.
  static const std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  bool nul = len == 2 && cp == 0;
  if ((cp < kMin[len] && !nul) || cp > 0x10FFFF) return 0;
  return len;
}

bool isHighSurrogate(std::uint32_t cp) { return cp >= 0xD800 && cp <= 0xDBFF; }
bool isLowSurrogate(std::uint32_t cp) { return cp >= 0xDC00 && cp <= 0xDFFF; }

}  // namespace

std::string fromModifiedUtf8(const std::string& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    std::uint32_t cp = 0, low = 0;
    std::size_t n = decode(bytes, i, cp);
    if (n == 0) {
      out += kReplacement;
      // Moving one byte lets the scan pick up again at the next valid lead byte.
      ++i;
      continue;
    }
    std::size_t m = isHighSurrogate(cp) && i + n < bytes.size() ? decode(bytes, i + n, low) : 0;
    if (m && isLowSurrogate(low)) {
      // D83D and DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
      appendUtf8(out, 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00));
      i += n + m;
      continue;
    }
    if (isHighSurrogate(cp) || isLowSurrogate(cp))
      out += kReplacement;
    else
      appendUtf8(out, cp);
    i += n;
  }
  return out;
}

std::string toModifiedUtf8(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    std::uint32_t cp = 0;
    std::size_t n = decode(utf8, i, cp);
    if (n == 0 || isHighSurrogate(cp) || isLowSurrogate(cp)) {
      out += kReplacement;
      // A surrogate is skipped whole and leaves one replacement, a malformed byte counts alone.
      i += n ? n : 1;
      continue;
    }
    if (cp == 0) {
      // Without this form the NUL would end the text early in javaString, which passes a C string.
      out += "\xC0\x80";
    } else if (cp >= 0x10000) {
      // The reverse of the joining above: U+1F600 splits into D83D and DE00.
      appendUtf8(out, 0xD800 + ((cp - 0x10000) >> 10));
      appendUtf8(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      appendUtf8(out, cp);
    }
    i += n;
  }
  return out;
}

std::string textOf(JNIEnv* env, jstring text) {
  if (!env || !text) return {};
  const char* chars = env->GetStringUTFChars(text, nullptr);
  // Null means the JVM couldn't provide the characters; its exception stays pending for the caller
  // to clear.
  if (!chars) return {};
  std::string out = fromModifiedUtf8(chars);
  env->ReleaseStringUTFChars(text, chars);
  return out;
}

// The result is a local reference, and null when the JVM can't create the string.
jstring javaString(JNIEnv* env, const std::string& text) {
  return env ? env->NewStringUTF(toModifiedUtf8(text).c_str()) : nullptr;
}

}  // namespace jniglue
