// Base64 text from outside: the engine's decoder (packed data files, binary frames), the maker library's
// (platform replies) and the Base64-then-RSA reads of the session secret and of protected replies.
#include <cstdlib>
#include <cstring>

#include "engine/services/Codec.h"
#include "fuzz/FuzzSupport.h"
#include "libs/tolvask/common/utils/Base64Utils.h"
#include "libs/tolvask/common/utils/RSAUtils.h"

namespace {

tolvask::RSAKeyPtr& key() {
  static tolvask::RSAKeyPtr k = tolvask::RSAUtils::generateKey();
  return k;
}

void engineDecoder(const std::string& text) {
  engine::codec::Bytes bytes = engine::codec::base64Decode(text);
  // Whatever decodes encodes to text that decodes to the same bytes.
  fuzzing::require(engine::codec::base64Decode(engine::codec::base64Encode(bytes)) == bytes);
  // And any bytes survive the way there and back.
  fuzzing::require(engine::codec::base64Decode(engine::codec::base64Encode(text)) ==
                   engine::codec::Bytes(text.begin(), text.end()));
}

void makerDecoder(const std::string& text) {
  std::string bytes = tolvask::Base64Utils::decrypt(text);
  fuzzing::require(tolvask::Base64Utils::decrypt(tolvask::Base64Utils::encrypt(bytes)) == bytes);

  unsigned length = 0;
  unsigned char* raw = tolvask::Base64Utils::decrypt(text.data(), static_cast<unsigned>(text.size()), &length);
  if (raw) {
    fuzzing::require(std::string(reinterpret_cast<char*>(raw), length) == bytes);
    std::free(raw);
  }
  unsigned encodedLength = 0;
  char* wrapped = tolvask::Base64Utils::encrypt(text.data(), static_cast<unsigned>(text.size()), true, &encodedLength);
  if (wrapped) {
    fuzzing::require(std::strlen(wrapped) == encodedLength);
    fuzzing::require(tolvask::Base64Utils::decrypt(std::string(wrapped, encodedLength)) == text);
    std::free(wrapped);
  }
}

void rsaReads(const std::string& text) {
  if (!key()) return;
  tolvask::RSAUtils::base64DecryptUsePrivateKey(text, key().get());
  tolvask::RSAUtils::base64DecryptUsePublicKey(text, key().get());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietLogs();
  key();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzzing::text(data, size);
  engineDecoder(text);
  makerDecoder(text);
  rsaReads(text);
  return 0;
}
