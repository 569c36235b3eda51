/*
 * Checks that a text and a key give the expected cipher text, Base64 form and stripped token, and
 * that the Base64 form can be turned back into the text. EncryptToBase64 gives the full form,
 * which Decrypt reads; Encrypt gives the same characters without '+', '/' and '=', so a token has
 * usually lost what decryption needs. One test rebuilds the token with OpenSSL calls alone, so the
 * expected value does not come from the class under test. The last test covers the character
 * filter by itself.
 */
#include "persistence/TextEncryption.h"

#include "persistence/Base64.h"
#include "persistence/OpenSslError.h"
#include "tests/persistence/PersistenceTestSupport.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace persistence_tests
{
namespace
{
using persistence::TextEncryption;

const std::string Key = "a 44-character key for the token tests ...";

bool HasUnsafeCharacter(const std::string& token)
{
    return token.find_first_of("+/=") != std::string::npos;
}

TEST(TextEncryptionTest, TokenIsTheBase64CipherTextWithoutPlusSlashAndEquals)
{
    // Plain lengths around the 8-byte block: the cipher text is the next multiple of 8 above.
    for (std::size_t length = 0; length <= 17; ++length)
    {
        const std::string text(length, 'a' + static_cast<char>(length));
        const std::string base64 = TextEncryption::EncryptToBase64(text, Key);
        // Padding adds 1 to 8 bytes, so a text that already fills its blocks gets a whole extra
        // one: length 7 gives 8 bytes, length 8 gives 16.
        const std::size_t cipherBytes = (length / 8 + 1) * 8;
        EXPECT_EQ(persistence::Base64::Decode(base64).size(), cipherBytes) << length;
        // Base64 writes 4 characters for every 3 bytes begun: 8 bytes give 12, 16 give 24 and 24
        // give 32.
        EXPECT_EQ(base64.size(), (cipherBytes + 2) / 3 * 4) << length;

        // The expected token is built by a plain loop, so a mistake in the class's own filter
        // cannot also hide in the expected value.
        std::string stripped;
        for (char c : base64)
        {
            if (c != '+' && c != '/' && c != '=')
            {
                stripped += c;
            }
        }
        const std::string token = TextEncryption::Encrypt(text, Key);
        EXPECT_EQ(token, stripped) << length;
        EXPECT_FALSE(HasUnsafeCharacter(token)) << token;
    }
}

TEST(TextEncryptionTest, TokenLengthsOfOneAndTwoBlocks)
{
    struct Case
    {
        std::string Text;
        std::size_t Base64Length;
        std::size_t Padding;
    };
    // 8 cipher bytes leave 2 over after groups of 3, hence one '='; 16 leave 1 over, hence two.
    // The umlaut takes two bytes in UTF-8, so the last text has 9 bytes and needs a second block.
    const Case cases[] = {{"", 12, 1}, {"seven!!", 12, 1}, {"eight!!!", 24, 2}, {"ü-umlaut", 24, 2}};
    for (const auto& c : cases)
    {
        const std::string base64 = TextEncryption::EncryptToBase64(c.Text, Key);
        // This must stop the test on a mismatch: with a shorter string the subtraction below could
        // wrap around and substr would throw.
        ASSERT_EQ(base64.size(), c.Base64Length) << c.Text;
        EXPECT_EQ(base64.substr(base64.size() - c.Padding), std::string(c.Padding, '=')) << c.Text;
        // Only an upper bound is known, because the cipher text decides how many '+' and '/' are
        // removed besides the padding.
        EXPECT_LE(TextEncryption::Encrypt(c.Text, Key).size(), c.Base64Length - c.Padding) << c.Text;
    }
}

TEST(TextEncryptionTest, TokenIsStableAndMatchesThePlainLibrary)
{
    for (const std::string name : {"Coins", "LevelProgression", "", "a much longer asset name with spaces"})
    {
        const std::string token = TextEncryption::Encrypt(name, Key);
        EXPECT_EQ(TextEncryption::Encrypt(name, Key), token) << "ECB and a fixed key: the same token every time";

        // The same token from the library alone: MD5 key, DES-EDE-ECB, Base64, stripped.
        unsigned char key[16];
        unsigned int keyLength = 0;
        // MD5 gives 16 bytes, exactly the key size of two-key triple DES, so a key text of any
        // length fits.
        ASSERT_EQ(EVP_Digest(Key.data(), Key.size(), key, &keyLength, EVP_md5(), nullptr), 1);
        Bytes cipherText(name.size() + 8);
        int length = 0;
        int tail = 0;
        EVP_CIPHER_CTX* raw = EVP_CIPHER_CTX_new();
        ASSERT_EQ(EVP_EncryptInit_ex2(raw, EVP_des_ede_ecb(), key, nullptr, nullptr), 1);
        ASSERT_EQ(EVP_EncryptUpdate(raw, cipherText.data(), &length,
                                    reinterpret_cast<const unsigned char*>(name.data()), static_cast<int>(name.size())),
                  1);
        // Update writes only whole blocks and Final adds the padded last one behind them. For
        // "Coins" Update gives 0 bytes and Final gives 8.
        ASSERT_EQ(EVP_EncryptFinal_ex(raw, cipherText.data() + length, &tail), 1);
        EVP_CIPHER_CTX_free(raw);
        // EVP_EncodeBlock also writes a terminating zero, hence the extra character; the resize to
        // its return value cuts it off again. 8 bytes reserve 13 characters and keep 12.
        std::string base64(((length + tail) + 2) / 3 * 4 + 1, '\0');
        base64.resize(static_cast<std::size_t>(
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), cipherText.data(), length + tail)));
        std::erase_if(base64, [](char c) { return c == '+' || c == '/' || c == '='; });
        EXPECT_EQ(token, base64) << name;
    }
    EXPECT_NE(TextEncryption::Encrypt("Coins", Key), TextEncryption::Encrypt("Coins", Key + "x"));
    EXPECT_NE(TextEncryption::Encrypt("Coins", Key), TextEncryption::Encrypt("coins", Key));
}

TEST(TextEncryptionTest, DecryptReadsTheUnstrippedForm)
{
    for (const std::string text : {"", "Coins", "Größe über alles", "exactly8", "sixteen bytes!!!"})
    {
        EXPECT_EQ(TextEncryption::Decrypt(TextEncryption::EncryptToBase64(text, Key), Key), text);
    }
}

TEST(TextEncryptionTest, DecryptOfAStrippedTokenFailsOrGivesAnotherText)
{
    int stripped = 0;
    for (int i = 0; i < 200; ++i)
    {
        // The texts have 7 to 9 bytes, so the cipher text has 8 or 16. Neither is a multiple of 3,
        // so each Base64 form ends in at least one '='.
        const std::string text = "asset-" + std::to_string(i);
        const std::string base64 = TextEncryption::EncryptToBase64(text, Key);
        const std::string token = TextEncryption::Encrypt(text, Key);
        if (token == base64)
        {
            continue; // nothing was removed
        }
        ++stripped;
        try
        {
            // Losing characters can break the Base64, the block length or the padding, or just
            // yield other bytes. Both exceptions and a different text are accepted; only getting
            // the original back is an error.
            EXPECT_NE(TextEncryption::Decrypt(token, Key), text) << token;
        }
        catch (const std::invalid_argument&)
        {
        }
        catch (const persistence::OpenSslError&)
        {
        }
    }
    EXPECT_EQ(stripped, 200) << "every token of 7..9 bytes has its padding removed";
}

TEST(TextEncryptionTest, DecryptReportsBadInput)
{
    const std::string base64 = TextEncryption::EncryptToBase64("Coins", Key);
    EXPECT_THROW(TextEncryption::Decrypt("not base64!", Key), std::invalid_argument);
    EXPECT_THROW(TextEncryption::Decrypt("AAAA", Key), persistence::OpenSslError) << "3 bytes: not a whole block";
    // A wrong key nearly always breaks the padding; when it does not, the text differs.
    try
    {
        EXPECT_NE(TextEncryption::Decrypt(base64, "another key"), "Coins");
    }
    catch (const persistence::OpenSslError&)
    {
    }
}

TEST(TextEncryptionTest, TextsSharingTheirFirstBlockShareTheirFirstTenBase64Characters)
{
    // "SameHead" fills the first 8-byte block, and ECB encrypts each block on its own. Ten Base64
    // characters carry 60 of that block's 64 bits; the 11th takes the last 4 and 2 bits of the
    // next block.
    const std::string a = TextEncryption::EncryptToBase64("SameHead-and one tail", Key);
    const std::string b = TextEncryption::EncryptToBase64("SameHead-but another", Key);
    EXPECT_EQ(a.substr(0, 10), b.substr(0, 10));
    EXPECT_NE(a.substr(0, 12), b.substr(0, 12)) << "the 11th character already mixes in the second block";
}

TEST(TextEncryptionTest, RemoveNonAlphanumericCharsKeepsLettersDigitsDashAndUnderscore)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a+b/c=d==", "abcd"},
        {"AZaz09-_", "AZaz09-_"},
        {"with space.and,dots!", "withspaceanddots"},
        {"Größe", "Größe"},                       // letters beyond ASCII stay
        {"\xD9\xA3\xD9\xA7", "\xD9\xA3\xD9\xA7"}, // Arabic-Indic digits three and seven
        {"5€ & 3¢", "53"},                        // symbols go
        {"bad\xFF\xC3 byte", "badbyte"},          // bytes that are not UTF-8 go
        {"", ""},
    };
    for (const auto& [input, expected] : cases)
    {
        EXPECT_EQ(TextEncryption::RemoveNonAlphanumericChars(input), expected) << input;
    }
}
} // namespace
} // namespace persistence_tests
