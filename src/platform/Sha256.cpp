/*
 * Computes a SHA-256 digest in one pass through OpenSSL's EVP interface, and the unique_ptr frees
 * the context on every path.
 */
#include "platform/Sha256.h"

#include <memory>
#include <openssl/evp.h>

std::optional<std::array<std::uint8_t, 32>> Sha256(std::string_view bytes) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> pContext(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::array<std::uint8_t, 32> digest{};
    unsigned int nLength = 0;
    // Stops at the first failing step; a final length other than 32 also counts as failure, so no
    // partial digest is returned.
    const bool bDone = pContext != nullptr && EVP_DigestInit_ex(pContext.get(), EVP_sha256(), nullptr) == 1 &&
                       EVP_DigestUpdate(pContext.get(), bytes.data(), bytes.size()) == 1 &&
                       EVP_DigestFinal_ex(pContext.get(), digest.data(), &nLength) == 1 &&
                       nLength == digest.size();
    return bDone ? std::optional(digest) : std::nullopt;
}
