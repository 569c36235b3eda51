// Known-answer tests of the primitives, each through the code path the container or the
// file-name token uses.
#include "persistence/Base64.h"
#include "persistence/CipherContext.h"
#include "persistence/Encryption.h"
#include "persistence/OpenSslError.h"
#include "persistence/TextEncryption.h"
#include "tests/persistence/PersistenceTestSupport.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace persistence_tests
{
namespace
{
using persistence::CipherContext;
using persistence::Encryption;
using Direction = persistence::CipherContext::Direction;

struct Pbkdf2Case
{
    // A std::string keeps its length, so passwords and salts with a zero byte inside are passed on
    // whole.
    std::string Password;
    std::string Salt;
    int Iterations;
    const char* Expected; // hex, its length gives the output length
};

TEST(CryptoVectorsTest, Pbkdf2HmacSha1MatchesRfc6070)
{
    using namespace std::string_literals;
    // The expected texts ask for 20, 20, 20, 25 and 16 bytes. SHA-1 yields 20 bytes at a time, so
    // the 25-byte case needs a second PBKDF2 block cut to 5 bytes, and the 16-byte case cuts the
    // first one short. The s suffix on the last case keeps what follows the zero byte; a plain
    // literal would end at "pass".
    const Pbkdf2Case cases[] = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"pass\0word"s, "sa\0lt"s, 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases)
    {
        const Bytes expected = FromHex(c.Expected);
        EXPECT_EQ(Encryption::DeriveKey(c.Password, persistence::AsBytes(c.Salt), c.Iterations, expected.size()),
                  expected)
            << c.Password << " / " << c.Iterations;
    }
}

// The derived key is not compared directly. Both ciphers encrypt the same message under the same
// IV, so a different iteration count, key length or hash in CreateRijndael would show up as
// different cipher text.
TEST(CryptoVectorsTest, ContainerKeyIsPbkdf2Of1000IterationsAnd32Bytes)
{
    // The container's cipher must equal AES-256-CBC under the key the library derives itself.
    const std::string password = "a password with punctuation: $!&*^~%=?";
    const Bytes salt = Pattern(16, 7);
    Bytes key(32);
    ASSERT_EQ(PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                                     static_cast<int>(salt.size()), 1000, static_cast<int>(key.size()), key.data()),
              1);
    const Bytes iv = Pattern(16, 8);
    // 100 bytes are not a whole number of 16-byte blocks, so the comparison covers the padded last
    // block too.
    const Bytes message = Pattern(100, 9);
    CipherContext ours = Encryption::CreateRijndael(password, salt);
    EXPECT_EQ(ours.Transform(Direction::Encrypt, message, iv),
              CipherContext::Aes256Cbc(key).Transform(Direction::Encrypt, message, iv));
}

TEST(CryptoVectorsTest, Aes256CbcMatchesNistSp800_38a)
{
    // SP 800-38A, F.2.5 CBC-AES256.Encrypt (and F.2.6 Decrypt).
    const Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const Bytes cipherText = FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                                     "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    CipherContext aes = CipherContext::Aes256Cbc(key);

    // Whole, and streamed in uneven pieces as the container feeds it: the same 64 bytes,
    // then one block of PKCS #7 padding.
    const Bytes whole = aes.Transform(Direction::Encrypt, plain, iv);
    // 64 bytes of plain text already fill four blocks, and PKCS #7 then adds a whole block: 64 +
    // 16 = 80. The published vector has no padding, so only the first 64 bytes are compared with
    // it.
    ASSERT_EQ(whole.size(), 80u);
    EXPECT_EQ(Bytes(whole.begin(), whole.begin() + 64), cipherText);

    // Begin starts a new message on the context that Transform has just used; chaining has to
    // restart from the IV for the two results to agree.
    aes.Begin(Direction::Encrypt, iv);
    // This leaves two blocks of room beyond the 64 input bytes, and the surplus is cut off once
    // the true length is known.
    Bytes streamed(96);
    std::size_t length = 0;
    // The pieces are 1, 8, 15, 22 and 18 bytes long, the last one cut from 29 to what is left. The
    // offset moves on by the piece just used before the piece grows, so no byte is skipped or fed
    // twice.
    for (std::size_t at = 0, piece = 1; at < plain.size(); at += piece, piece += 7)
    {
        piece = std::min(piece, plain.size() - at);
        // Update returns the number of bytes it wrote, which can differ from the piece's size:
        // after 1 + 8 bytes no block is full yet. The write position must therefore follow the
        // returned count and not the input offset.
        length += aes.Update(persistence::ByteSpan(plain.data() + at, piece), streamed.data() + length);
    }
    length += aes.Finish(streamed.data() + length);
    streamed.resize(length);
    EXPECT_EQ(streamed, whole);

    EXPECT_EQ(aes.Transform(Direction::Decrypt, whole, iv), plain);
}

TEST(CryptoVectorsTest, TripleDesMatchesPublishedDesVectors)
{
    // With key 1 equal to key 2, two-key Triple DES is single DES; these are the variable
    // plaintext known answers for key 01..01 of the NIST DES/TDES validation suite.
    const Bytes key = FromHex("01010101010101010101010101010101");
    const std::pair<const char*, const char*> vectors[] = {
        {"8000000000000000", "95f8a5e5dd31d900"},
        {"4000000000000000", "dd7f121ca5015619"},
        {"2000000000000000", "2e8653104f3834ea"},
    };
    // One context serves all three vectors, so each Transform must start afresh. ECB chains
    // nothing between blocks, hence no IV is passed.
    CipherContext des = CipherContext::TripleDesEcb(key);
    for (const auto& [plain, expected] : vectors)
    {
        const Bytes out = des.Transform(Direction::Encrypt, FromHex(plain));
        ASSERT_EQ(out.size(), 16u) << "one block and one block of padding";
        // The second block is encrypted padding, which the published answers do not include.
        EXPECT_EQ(Bytes(out.begin(), out.begin() + 8), FromHex(expected)) << plain;
    }
}

TEST(CryptoVectorsTest, TwoKeyTripleDesUsesTheFirstKeyTwice)
{
    // K1 K2 must act as the three-key cipher K1 K2 K1.
    const Bytes key = FromHex("0123456789abcdef23456789abcdef01");
    Bytes threeKeys = key;
    // Repeating the first 8 bytes turns the 16-byte key into the 24 bytes that the library's
    // three-key cipher expects.
    threeKeys.insert(threeKeys.end(), key.begin(), key.begin() + 8);
    const Bytes message = Pattern(40, 3);

    // The 40-byte message is five whole 8-byte blocks, so padding adds a sixth and the result
    // takes up all 48 bytes.
    Bytes expected(message.size() + 8);
    int length = 0;
    int tail = 0;
    EVP_CIPHER_CTX* raw = EVP_CIPHER_CTX_new();
    ASSERT_EQ(EVP_EncryptInit_ex2(raw, EVP_des_ede3_ecb(), threeKeys.data(), nullptr, nullptr), 1);
    ASSERT_EQ(EVP_EncryptUpdate(raw, expected.data(), &length, message.data(), static_cast<int>(message.size())), 1);
    ASSERT_EQ(EVP_EncryptFinal_ex(raw, expected.data() + length, &tail), 1);
    EVP_CIPHER_CTX_free(raw);
    expected.resize(static_cast<std::size_t>(length + tail));

    EXPECT_EQ(CipherContext::TripleDesEcb(key).Transform(Direction::Encrypt, message), expected);
}

// The MD5 digest is 16 bytes, exactly the size of a two-key Triple DES key. The key is checked by
// its effect: both ciphers must encrypt the same message alike.
TEST(CryptoVectorsTest, TokenKeyIsTheMd5OfTheKeyText)
{
    // RFC 1321: MD5("abc") = 900150983cd24fb0d6963f7d28e17f72.
    const Bytes message = Pattern(24, 5);
    EXPECT_EQ(persistence::TextEncryption::GetCryptoProvider("abc").Transform(Direction::Encrypt, message),
              CipherContext::TripleDesEcb(FromHex("900150983cd24fb0d6963f7d28e17f72"))
                  .Transform(Direction::Encrypt, message));
}

TEST(CryptoVectorsTest, Base64MatchesRfc4648)
{
    // The inputs run from 0 to 6 bytes and so meet each remainder of division by 3 twice or more:
    // one byte over ends in "==", two bytes over in "=", and none over takes no padding.
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, text] : vectors)
    {
        EXPECT_EQ(persistence::Base64::Encode(persistence::AsBytes(plain)), text);
        const Bytes decoded = persistence::Base64::Decode(text);
        EXPECT_EQ(std::string(decoded.begin(), decoded.end()), plain);
    }
    // 256 bytes are 85 groups of three and one byte over, so this longer round trip also ends in
    // padding.
    const Bytes all = Pattern(256, 11);
    EXPECT_EQ(persistence::Base64::Decode(persistence::Base64::Encode(all)), all);
}

TEST(CryptoVectorsTest, Base64RejectsWhatIsNotBase64)
{
    // The texts cover a wrong length, data after padding, too much padding, a character outside
    // the alphabet, padding at the start or between groups, and white space. Decode is strict: it
    // does not skip a space or a trailing newline.
    for (const char* text : {"Zg=", "Zm9", "Zg=a", "Z===", "====", "Zm9v!A==", "=Zm9", "Zg==Zg==", "Zm 9v", "Zm9v\n"})
    {
        EXPECT_THROW(persistence::Base64::Decode(text), std::invalid_argument) << text;
    }
}

// Two kinds of error are kept apart: the library's refusal while decrypting arrives as
// OpenSslError, while a key or IV of the wrong size is an invalid_argument.
TEST(CryptoVectorsTest, CipherFailuresSurfaceAsErrors)
{
    CipherContext aes = CipherContext::Aes256Cbc(Pattern(32));
    const Bytes iv = Pattern(16, 2);
    // 20 bytes are one AES block and 4 bytes over. The empty input in the next check fails as
    // well, because padded cipher text holds at least one block.
    EXPECT_THROW(aes.Transform(Direction::Decrypt, Pattern(20), iv), persistence::OpenSslError) << "not whole blocks";
    EXPECT_THROW(aes.Transform(Direction::Decrypt, Bytes{}, iv), persistence::OpenSslError) << "no block at all";
    EXPECT_THROW(aes.Begin(Direction::Encrypt, Pattern(8)), std::invalid_argument) << "short IV";
    EXPECT_THROW(CipherContext::Aes256Cbc(Pattern(16)), std::invalid_argument) << "short key";
    // TripleDesEcb takes the 16-byte two-key form only; the 24-byte form is refused and not
    // shortened.
    EXPECT_THROW(CipherContext::TripleDesEcb(Pattern(24)), std::invalid_argument) << "three keys";
}
} // namespace
} // namespace persistence_tests
