#include "HiddenBlockMaker.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <cstdio>

namespace vandrel::configgen {

namespace {

struct BnFree {
  void operator()(BIGNUM* b) const { BN_clear_free(b); }
};
struct BnCtxFree {
  void operator()(BN_CTX* c) const { BN_CTX_free(c); }
};
struct PkeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct FileClose {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using Bn = std::unique_ptr<BIGNUM, BnFree>;

Bn GetParam(const EVP_PKEY* pkey, const char* name) {
  BIGNUM* out = nullptr;
  if (EVP_PKEY_get_bn_param(pkey, name, &out) != 1) return nullptr;
  return Bn(out);
}

}  // namespace

struct HiddenBlockMaker::Key {
  Bn n;
  Bn d;
};

HiddenBlockMaker::HiddenBlockMaker(std::unique_ptr<Key> k) : key(std::move(k)) {}
HiddenBlockMaker::HiddenBlockMaker(HiddenBlockMaker&&) noexcept = default;
HiddenBlockMaker& HiddenBlockMaker::operator=(HiddenBlockMaker&&) noexcept = default;
HiddenBlockMaker::~HiddenBlockMaker() = default;

std::optional<HiddenBlockMaker> HiddenBlockMaker::FromPemFile(const std::string& path, std::string& error) {
  const std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot open the key file " + path;
    return std::nullopt;
  }
  const std::unique_ptr<EVP_PKEY, PkeyFree> pkey(PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr));
  if (!pkey || EVP_PKEY_is_a(pkey.get(), "RSA") != 1) {
    error = "the key file does not hold an RSA private key";
    return std::nullopt;
  }
  auto k = std::make_unique<Key>();
  k->n = GetParam(pkey.get(), OSSL_PKEY_PARAM_RSA_N);
  k->d = GetParam(pkey.get(), OSSL_PKEY_PARAM_RSA_D);
  const Bn e = GetParam(pkey.get(), OSSL_PKEY_PARAM_RSA_E);
  if (!k->n || !k->d || !e) {
    error = "the key file lacks a part of the RSA key";
    return std::nullopt;
  }
  if (BN_num_bits(k->n.get()) != 1024) {
    error = "the key must have 1024 bits";
    return std::nullopt;
  }
  if (BN_num_bits(e.get()) > 24) {
    error = "the public exponent must be below 2^24";
    return std::nullopt;
  }

  HiddenBlockMaker maker(std::move(k));
  KeyBlob& blob = maker.keyBlob;
  // BLOBHEADER: PUBLICKEYBLOB, version 2, reserved, CALG_RSA_KEYX; RSAPUBKEY: "RSA1", bit length.
  constexpr std::uint8_t header[16] = {0x06, 0x02, 0x00, 0x00, 0x00, 0xA4, 0x00, 0x00,
                                       'R',  'S',  'A',  '1',  0x00, 0x04, 0x00, 0x00};
  std::copy(std::begin(header), std::end(header), blob.begin());
  const BN_ULONG exponent = BN_get_word(e.get());
  for (int i = 0; i < 4; ++i) blob[16 + i] = static_cast<std::uint8_t>(exponent >> (8 * i));
  if (BN_bn2lebinpad(maker.key->n.get(), blob.data() + 20, blockSize) != static_cast<int>(blockSize)) {
    error = "cannot write the modulus";
    return std::nullopt;
  }
  return maker;
}

std::optional<HiddenBlockMaker::Block> HiddenBlockMaker::Encipher(std::string_view text) const {
  if (text.size() > blockSize) return std::nullopt;
  const Bn m(BN_bin2bn(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()), nullptr));
  const Bn c(BN_new());
  const std::unique_ptr<BN_CTX, BnCtxFree> ctx(BN_CTX_new());
  if (!m || !c || !ctx || BN_cmp(m.get(), key->n.get()) >= 0) return std::nullopt;
  if (BN_mod_exp_mont_consttime(c.get(), m.get(), key->d.get(), key->n.get(), ctx.get(), nullptr) != 1) {
    return std::nullopt;
  }
  Block block{};
  if (BN_bn2binpad(c.get(), block.data(), blockSize) != static_cast<int>(blockSize)) return std::nullopt;
  return block;
}

}  // namespace vandrel::configgen
