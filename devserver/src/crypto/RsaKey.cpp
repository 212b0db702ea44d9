/*
 * Makes, loads and writes RSA keys, and runs block operations with them. decrypt(), recover() and
 * encrypt() share pkcs1(), each passing its own pair of OpenSSL init and run functions. OpenSSL
 * objects are held by smart pointers, so early returns and exceptions release them. Copies of an
 * RsaKey share one underlying key.
 */
#include "devserver/src/crypto/RsaKey.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <stdexcept>
#include <vector>

namespace devserver::crypto {
namespace {

// Lets a unique_ptr free the context on each of the early returns in pkcs1().
struct CtxFree {
  void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_PKEY_CTX, CtxFree>;

struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
using Bio = std::unique_ptr<BIO, BioFree>;

using Init = int (*)(EVP_PKEY_CTX*);
using Run = int (*)(EVP_PKEY_CTX*, unsigned char*, std::size_t*, const unsigned char*, std::size_t);

// One PKCS#1 v1.5 operation; nothing on any failure (the OpenSSL error queue is emptied).
std::optional<std::string> pkcs1(EVP_PKEY* key, Init init, Run run, const std::string& in, bool isDecrypt) {
  // A fresh context for each operation, so no settings carry over from one call to the next.
  Ctx ctx(EVP_PKEY_CTX_new(key, nullptr));
  if (!ctx || init(ctx.get()) <= 0 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) <= 0) {
    ERR_clear_error();
    return std::nullopt;
  }
  // OpenSSL 3.2 and later hide a bad block behind random bytes unless this is off; older ones lack it.
  if (isDecrypt && EVP_PKEY_CTX_ctrl_str(ctx.get(), "rsa_pkcs1_implicit_rejection", "0") <= 0) ERR_clear_error();
  std::size_t size = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(in.data());
  // With no output buffer this call only asks for the largest possible size; for a 2048-bit key
  // that is 256 bytes.
  if (run(ctx.get(), nullptr, &size, data, in.size()) <= 0) {
    ERR_clear_error();
    return std::nullopt;
  }
  std::vector<unsigned char> out(size);
  if (run(ctx.get(), out.data(), &size, data, in.size()) <= 0) {
    ERR_clear_error();
    return std::nullopt;
  }
  // The second run has set size to the real length, which may be below the buffer's: a 5-byte
  // message decrypted with a 2048-bit key gives 5, not 256.
  return std::string(reinterpret_cast<char*>(out.data()), size);
}

std::string bioText(BIO* bio) {
  char* data = nullptr;
  long n = BIO_get_mem_data(bio, &data);
  // The pointer refers to memory inside the BIO, so the text is copied before the caller frees it.
  return n > 0 ? std::string(data, std::size_t(n)) : std::string();
}

}  // namespace

void RsaKey::Free::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }

RsaKey RsaKey::generate(int bits) {
  EVP_PKEY* key = EVP_RSA_gen(static_cast<unsigned int>(bits));
  if (!key) throw std::runtime_error("RSA key generation failed");
  return RsaKey(key);
}

RsaKey RsaKey::fromPrivatePem(const std::string& pem) {
  // The BIO reads straight from the string's memory without copying, so pem must stay alive while
  // it is parsed.
  Bio bio(BIO_new_mem_buf(pem.data(), int(pem.size())));
  EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr;
  // A failed parse leaves entries in OpenSSL's error queue, which could be mistaken for errors of
  // a later call.
  ERR_clear_error();
  if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
    // EVP_PKEY_free accepts null, so this serves both a failed parse and a key of another kind.
    EVP_PKEY_free(key);
    throw std::invalid_argument("not an RSA private key");
  }
  return RsaKey(key);
}

std::optional<RsaKey> RsaKey::fromPublicPem(const std::string& pem) {
  Bio bio(BIO_new_mem_buf(pem.data(), int(pem.size())));
  EVP_PKEY* key = bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr;
  ERR_clear_error();
  if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
    EVP_PKEY_free(key);
    return std::nullopt;
  }
  // From here the RsaKey owns the handle and frees it with its last copy.
  return RsaKey(key);
}

int RsaKey::bits() const { return EVP_PKEY_get_bits(_key.get()); }

std::string RsaKey::publicPem() const {
  Bio bio(BIO_new(BIO_s_mem()));
  if (!bio || PEM_write_bio_PUBKEY(bio.get(), _key.get()) != 1) throw std::runtime_error("PEM writing failed");
  return bioText(bio.get());
}

std::string RsaKey::privatePem() const {
  Bio bio(BIO_new(BIO_s_mem()));
  // The null cipher and passphrase arguments mean that the PEM is written unencrypted.
  if (!bio || PEM_write_bio_PrivateKey(bio.get(), _key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
    throw std::runtime_error("PEM writing failed");
  return bioText(bio.get());
}

// The final true makes pkcs1() ask for bad padding to be reported, so a damaged block gives
// nothing instead of random bytes.
std::optional<std::string> RsaKey::decrypt(const std::string& block) const {
  return pkcs1(_key.get(), EVP_PKEY_decrypt_init, EVP_PKEY_decrypt, block, true);
}

// Needs only the public half. As no digest is set, the result is the whole content of the block.
std::optional<std::string> RsaKey::recover(const std::string& block) const {
  return pkcs1(_key.get(), EVP_PKEY_verify_recover_init, EVP_PKEY_verify_recover, block, false);
}

// Padding takes at least 11 bytes, so a 2048-bit key holds up to 256 - 11 = 245 bytes, and longer
// input gives nothing. The padding is random, so equal texts give different blocks.
std::optional<std::string> RsaKey::encrypt(const std::string& plain) const {
  return pkcs1(_key.get(), EVP_PKEY_encrypt_init, EVP_PKEY_encrypt, plain, false);
}

}  // namespace devserver::crypto
