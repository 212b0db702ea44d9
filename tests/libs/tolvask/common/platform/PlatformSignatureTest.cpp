/*
 * Checks the signing of requests in its two stages: the fields are joined into one text, then that
 * text is hashed together with the secret and the date. Expected hashes come from the openssl
 * command line, so the digest is compared with an independent implementation. Prices have their
 * own cases, because their text form enters the signature and a single differing character would
 * change it.
 */
#include "libs/tolvask/common/platform/PlatformSignature.h"

#include <gtest/gtest.h>

#include "tests/support/OpensslCli.h"

using tolvask::PlatformSignature;

namespace {

struct PriceCase {
  double price;
  const char* text;
};

void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.text; }

// Trailing zeros go but the point stays, so 6 becomes "6." and not "6". At 1e20 the number
// switches to exponent form, where the zeros before the exponent are kept.
const PriceCase kPrices[] = {
    {6, "6."}, {100, "100."}, {12.5, "12.5"}, {0.99, "0.99"}, {0.5, "0.5"}, {0, "0."}, {1e20, "1.000000000000000e+20"},
};

class PriceText : public testing::TestWithParam<PriceCase> {};

}  // namespace

TEST_P(PriceText, IsFormattedWithTheZerosCutBackToTheLastDigit) {
  EXPECT_EQ(PlatformSignature::priceText(GetParam().price), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Prices, PriceText, testing::ValuesIn(kPrices));

TEST(PlatformSignature, FieldsTextJoinsSentFormsAndUnsetMembersAddNothing) {
  Json::Value gameId(1001), uin("10001"), unset, price(6.0), big(Json::Int64(1767225600000LL));
  // The parts are joined without a separator, and the null member leaves no trace between "10001"
  // and "6.".
  EXPECT_EQ(PlatformSignature::fieldsText({&gameId, &uin, &unset, &price, &big}),
            "100110001"
            "6."
            "1767225600000");
}

TEST(PlatformSignature, SignIsMd5OfSecretDateAndTheMd5OfTheFields) {
  std::string fields = "100110001tokenEMAILPWD";
  std::string inner = testing_support::OpensslCli::md5Hex(fields);
  // The order is secret, date, then the inner hash as hex text; hashing the raw digest bytes would
  // give another result.
  std::string expected = testing_support::OpensslCli::md5Hex(
      "secret"
      "1767225600123" +
      inner);
  EXPECT_EQ(PlatformSignature::sign("secret", 1767225600123LL, fields), expected);
}

TEST(PlatformSignature, BindWithoutAccountAndPhoneSignsTheRemainingFieldsAlone) {
  Json::Value gameId(1001), uin("u"), token("t"), account, email("a@b.c"), phone, password("BASE64==");
  std::string withUnset = PlatformSignature::fieldsText({&gameId, &uin, &token, &account, &email, &phone, &password});
  std::string alone = PlatformSignature::fieldsText({&gameId, &uin, &token, &email, &password});
  EXPECT_EQ(withUnset, alone);
  EXPECT_EQ(PlatformSignature::sign("s", 1, withUnset), PlatformSignature::sign("s", 1, alone));
}
