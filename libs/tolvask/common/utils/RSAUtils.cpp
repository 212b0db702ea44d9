/*
 * Runs RSA operations with PKCS#1 v1.5 padding through OpenSSL's EVP_PKEY calls and turns public
 * keys from and into PEM text. The byte methods each choose an Operation and hand it to apply,
 * which sets up a fresh context, checks the input and returns a malloc'ed block. The text methods
 * go through the same function, with Base64 after it when encrypting and before it when
 * decrypting. Nothing is kept between calls, and apply empties the thread's OpenSSL error queue
 * when a call into the library fails, so that later users of the queue don't find its leftovers.
 */
#include "libs/tolvask/common/utils/RSAUtils.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdlib>

#include "libs/tolvask/common/utils/Base64Utils.h"

namespace tolvask {
namespace {

const char kBeginMarker[] = "-----BEGIN PUBLIC KEY-----";
const char kEndMarker[] = "-----END PUBLIC KEY-----";
// What PEM_write_bio_PUBKEY can write for keys this library uses.
const std::size_t kMaxPemChars = 512;

// Encrypt (public key) and Decrypt (private key) undo each other, as do Sign (private key) and
// Recover (public key). The two pairs use different padding types, so a block made by one pair is
// not readable with the other.
enum class Operation { Encrypt, Decrypt, Sign, Recover };

struct CtxDeleter {
  void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_PKEY_CTX, CtxDeleter>;

bool initFor(EVP_PKEY_CTX* ctx, Operation op) {
  int ok = 0;
  switch (op) {
    case Operation::Encrypt:
      ok = EVP_PKEY_encrypt_init(ctx);
      break;
    case Operation::Decrypt:
      ok = EVP_PKEY_decrypt_init(ctx);
      break;
    case Operation::Sign:
      ok = EVP_PKEY_sign_init(ctx);
      break;
    case Operation::Recover:
      ok = EVP_PKEY_verify_recover_init(ctx);
      break;
  }
  // The padding can be set only after the init call, because the context accepts it for an
  // operation already chosen.
  if (ok <= 0 || EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) <= 0) return false;
  if (op == Operation::Decrypt) {
    // Newer OpenSSL answers a bad block with random bytes unless told not to; older ones lack the option.
    if (EVP_PKEY_CTX_ctrl_str(ctx, "rsa_pkcs1_implicit_rejection", "0") <= 0) ERR_clear_error();
  }
  return true;
}

// All four calls share one convention: outLen carries the buffer's capacity in and the number of
// bytes written out, and a result of zero or less means failure.
int runOn(EVP_PKEY_CTX* ctx, Operation op, unsigned char* out, std::size_t* outLen, const unsigned char* in,
          std::size_t inLen) {
  switch (op) {
    case Operation::Encrypt:
      return EVP_PKEY_encrypt(ctx, out, outLen, in, inLen);
    case Operation::Decrypt:
      return EVP_PKEY_decrypt(ctx, out, outLen, in, inLen);
    case Operation::Sign:
      return EVP_PKEY_sign(ctx, out, outLen, in, inLen);
    case Operation::Recover:
      return EVP_PKEY_verify_recover(ctx, out, outLen, in, inLen);
  }
  // Zero counts as a failure in apply.
  return 0;
}

// One PKCS#1 v1.5 operation into a buffer of the modulus size.
unsigned char* apply(Operation op, const void* data, unsigned length, EVP_PKEY* key, unsigned* outLength) {
  // Cleared before any check, so every null result comes with a length of 0.
  if (outLength) *outLength = 0;
  // Null data is accepted when length is 0. The key type is checked first because the padding set
  // in initFor belongs to RSA.
  if (!key || (!data && length > 0) || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) return nullptr;
  // This is the modulus size in bytes: 128 for a 1024-bit key, which leaves 117 bytes of input for
  // Encrypt and Sign. It also bounds what Decrypt and Recover can produce.
  int size = EVP_PKEY_get_size(key);
  CtxPtr ctx(EVP_PKEY_CTX_new(key, nullptr));
  if (size <= 0 || !ctx || !initFor(ctx.get(), op)) {
    ERR_clear_error();
    return nullptr;
  }
  // The padding itself takes 11 bytes of every block.
  if ((op == Operation::Encrypt || op == Operation::Sign) && length > unsigned(size) - 11) return nullptr;
  unsigned char* out = static_cast<unsigned char*>(std::malloc(size));
  std::size_t outLen = size;
  static const unsigned char kNothing = 0;
  // Empty input still gets a valid address, since data may be null in that case.
  const unsigned char* in = length > 0 ? static_cast<const unsigned char*>(data) : &kNothing;
  if (!out || runOn(ctx.get(), op, out, &outLen, in, length) <= 0 || outLen > std::size_t(size)) {
    std::free(out);
    ERR_clear_error();
    return nullptr;
  }
  if (outLength) *outLength = static_cast<unsigned>(outLen);
  return out;
}

// An empty text is not refused here: it becomes a full padded block. The block is copied by
// length, as it may contain zero bytes, and released with std::free to match the malloc in apply.
std::string base64Apply(Operation op, const std::string& text, EVP_PKEY* key) {
  unsigned outLen = 0;
  unsigned char* out = apply(op, text.data(), static_cast<unsigned>(text.size()), key, &outLen);
  if (!out) return {};
  std::string encoded = Base64Utils::encrypt(std::string(reinterpret_cast<char*>(out), outLen));
  std::free(out);
  return encoded;
}

std::string applyBase64(Operation op, const std::string& text, EVP_PKEY* key) {
  std::string raw = Base64Utils::decrypt(text);
  if (raw.empty()) return {};
  unsigned outLen = 0;
  unsigned char* out = apply(op, raw.data(), static_cast<unsigned>(raw.size()), key, &outLen);
  if (!out) return {};
  // A block that held no bytes gives the same empty text as a failure, so callers can't tell the
  // two apart.
  std::string plain(reinterpret_cast<char*>(out), outLen);
  std::free(out);
  return plain;
}

// The search goes on from the same index because the erase has moved the following text there. The
// part must not be empty, since an empty one is found everywhere and the loop would not end.
void eraseAll(std::string& text, const std::string& part) {
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

}  // namespace

void RSAKeyDeleter::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }

RSAKeyPtr RSAUtils::readPublicKey(const std::string& pemText) {
  // The BIO reads straight from pemText without a copy, so it must be freed before that text goes
  // away.
  BIO* bio = BIO_new_mem_buf(pemText.data(), static_cast<int>(pemText.size()));
  if (!bio) return nullptr;
  RSAKeyPtr key(PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr));
  BIO_free(bio);
  ERR_clear_error();
  // The PEM may hold another kind of public key, such as an elliptic-curve one; it is dropped here
  // and the caller gets null.
  if (key && EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) key.reset();
  return key;
}

RSAKeyPtr RSAUtils::generateKey() {
  CtxPtr ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr));
  BIGNUM* exponent = BN_new();
  EVP_PKEY* made = nullptr;
  // The chain stops at the first step that fails, which leaves made null; freeing a null key does
  // nothing. The exponent is copied by the set1 call, so this function frees its own in either
  // case.
  bool ok = ctx && exponent && BN_set_word(exponent, RSA_F4) && EVP_PKEY_keygen_init(ctx.get()) > 0 &&
            EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), 1024) > 0 &&
            EVP_PKEY_CTX_set1_rsa_keygen_pubexp(ctx.get(), exponent) > 0 && EVP_PKEY_keygen(ctx.get(), &made) > 0;
  BN_free(exponent);
  if (!ok) {
    EVP_PKEY_free(made);
    ERR_clear_error();
    return nullptr;
  }
  return RSAKeyPtr(made);
}

std::string RSAUtils::base64EncodePublicKey(EVP_PKEY* key) {
  if (!key) return {};
  BIO* bio = BIO_new(BIO_s_mem());
  if (!bio) return {};
  std::string pem;
  if (PEM_write_bio_PUBKEY(bio, key) > 0) {
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    // The data pointer leads into the BIO's own memory, so the text is copied before BIO_free. A
    // 1024-bit key gives 272 characters here and 216 once markers and line breaks are gone.
    if (data && size > 0) pem.assign(data, std::min<std::size_t>(std::size_t(size), kMaxPemChars));
  }
  BIO_free(bio);
  ERR_clear_error();
  eraseAll(pem, kBeginMarker);
  eraseAll(pem, kEndMarker);
  eraseAll(pem, "\r");
  eraseAll(pem, "\n");
  return pem;
}

unsigned char* RSAUtils::encryptUsePublicKey(const void* data, unsigned length, EVP_PKEY* key, unsigned* outLength) {
  return apply(Operation::Encrypt, data, length, key, outLength);
}

unsigned char* RSAUtils::decryptUsePublicKey(const void* data, unsigned length, EVP_PKEY* key, unsigned* outLength) {
  return apply(Operation::Recover, data, length, key, outLength);
}

// The key must hold the private part; with one from readPublicKey OpenSSL fails and the result is
// null. No digest is set, so the bytes are padded as they are, without a hash.
unsigned char* RSAUtils::encryptUsePrivateKey(const void* data, unsigned length, EVP_PKEY* key, unsigned* outLength) {
  return apply(Operation::Sign, data, length, key, outLength);
}

unsigned char* RSAUtils::decryptUsePrivateKey(const void* data, unsigned length, EVP_PKEY* key, unsigned* outLength) {
  return apply(Operation::Decrypt, data, length, key, outLength);
}

std::string RSAUtils::base64EncryptUsePublicKey(const std::string& text, EVP_PKEY* key) {
  return base64Apply(Operation::Encrypt, text, key);
}

std::string RSAUtils::base64EncryptUsePrivateKey(const std::string& text, EVP_PKEY* key) {
  return base64Apply(Operation::Sign, text, key);
}

std::string RSAUtils::base64DecryptUsePublicKey(const std::string& text, EVP_PKEY* key) {
  return applyBase64(Operation::Recover, text, key);
}

std::string RSAUtils::base64DecryptUsePrivateKey(const std::string& text, EVP_PKEY* key) {
  return applyBase64(Operation::Decrypt, text, key);
}

}  // namespace tolvask
