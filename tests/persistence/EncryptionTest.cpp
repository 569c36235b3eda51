/*
 * Exercises the encrypted container format end to end: round trips through files and memory, exact
 * sizes, the sequence of copy steps, and the refusal of altered or cut containers. The fixture's
 * Encrypt and Decrypt pass byte strings through a scratch folder, while an observer set for the
 * length of each test logs copy steps of both directions into one list, so tests that compare
 * steps clear it in between. To build containers that encryption itself would not write, helpers
 * either edit the header or redo the format with OpenSSL alone.
 */
#include "persistence/Encryption.h"

#include "persistence/CryptoHelpException.h"
#include "persistence/OpenSslError.h"
#include "tests/persistence/PersistenceTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <optional>

namespace persistence_tests
{
namespace
{
using persistence::CryptoHelpException;
using persistence::Encryption;
using Step = persistence::Encryption::CopyStep;

constexpr std::size_t Buffer = static_cast<std::size_t>(Encryption::BufferSize);
// The near misses in AWrongPasswordAlwaysFails are edits of this text, so the two must be changed
// together.
const std::string Password = "correct horse battery staple";

/// What a decryption did: its error text (none on success) and the output it left.
struct Outcome
{
    // Tests stream `*Error` into failure messages. GoogleTest evaluates those only when the check
    // fails, so after EXPECT_FALSE(back.Error) the optional is dereferenced only when it holds a
    // text.
    std::optional<std::string> Error;
    // Separates a container that was refused from other failures, such as a file system error,
    // which fill Error but leave this false.
    bool CryptoHelp = false;
    // Empty both when no output file was left and when the file has no bytes.
    Bytes Output;
};

/// Encrypts and decrypts byte strings through files of a scratch folder and records the
/// copy steps.
class EncryptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Encryption::SetCopyObserver([this](Step step, std::size_t bytes) { _steps.emplace_back(step, bytes); });
    }
    // The observer is static and its lambda holds `this`, so it must be gone before the fixture is
    // destroyed. This also removes the throwing observer that AFailingCopyStepAbortsTheEncryption
    // puts in its place.
    void TearDown() override { Encryption::SetCopyObserver(nullptr); }

    // Reuses the same two file names on each call, so the container is handed back as bytes and a
    // test can hold several at once.
    Bytes Encrypt(const Bytes& content, const std::string& password = Password)
    {
        WriteBytes(_folder / "plain", content);
        Encryption::EncryptFile(_folder / "plain", _folder / "container", password);
        return ReadBytes(_folder / "container");
    }

    Outcome Decrypt(const Bytes& container, const std::string& password = Password)
    {
        WriteBytes(_folder / "container", container);
        // Without this, the output of an earlier Decrypt in the same test would be read back as
        // the result of one that wrote nothing.
        std::filesystem::remove(_folder / "out");
        Outcome outcome;
        try
        {
            Encryption::DecryptFile(_folder / "container", _folder / "out", password);
        }
        catch (const CryptoHelpException& e)
        {
            outcome.Error = e.what();
            outcome.CryptoHelp = true;
        }
        catch (const std::exception& e)
        {
            // CryptoHelp stays false here, so a test that asserts it fails and prints this text.
            outcome.Error = e.what();
        }
        // Runs after a failure as well: how much was written before a check failed is part of what
        // the tests compare.
        if (std::filesystem::exists(_folder / "out"))
        {
            outcome.Output = ReadBytes(_folder / "out");
        }
        return outcome;
    }

    /// Changes the stored content length without touching anything else: the header's IV is
    /// XORed into the first plain block, so flipping IV bits flips the same length bits.
    static void RewriteLength(Bytes& container, std::int64_t from, std::int64_t to)
    {
        std::uint8_t delta[8];
        // Going from 100 to 50 gives 100 ^ 50 = 86, so only the first IV byte changes and the
        // length decrypts to 100 ^ 86 = 50. `from` must be the length really stored, or the result
        // is neither value.
        persistence::StoreLittleEndian<std::int64_t>(from ^ to, delta);
        for (std::size_t i = 0; i < 8; ++i)
        {
            container[i] ^= delta[i];
        }
    }

    /// A container around any inner stream, sealed with the plain library: the way to make
    /// one whose cipher text is valid but whose inner layout is not.
    static Bytes Seal(const Bytes& inner, const std::string& password = Password)
    {
        Bytes container = Pattern(32, 77); // IV and salt
        Bytes key(32);
        // The checks in this helper are EXPECT because ASSERT returns from the function without a
        // value, which does not compile in one that returns Bytes.
        EXPECT_EQ(PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), container.data() + 16, 16,
                                         1000, 32, key.data()),
                  1);
        // PKCS #7 padding adds 1 to 16 bytes, so 16 spare bytes are enough for any input.
        Bytes cipherText(inner.size() + 16);
        int length = 0;
        int tail = 0;
        EVP_CIPHER_CTX* raw = EVP_CIPHER_CTX_new();
        EXPECT_EQ(EVP_EncryptInit_ex2(raw, EVP_aes_256_cbc(), key.data(), container.data(), nullptr), 1);
        EXPECT_EQ(EVP_EncryptUpdate(raw, cipherText.data(), &length, inner.data(), static_cast<int>(inner.size())), 1);
        EXPECT_EQ(EVP_EncryptFinal_ex(raw, cipherText.data() + length, &tail), 1);
        EVP_CIPHER_CTX_free(raw);
        // Only the bytes really produced are appended. An inner stream of 52 bytes gives 48 from
        // the update and 16 from the final call, so the container has 32 + 64 = 96 bytes.
        container.insert(container.end(), cipherText.begin(), cipherText.begin() + length + tail);
        return container;
    }

    /// The inner stream of a good container: length, tag, content, digest.
    static Bytes Inner(const Bytes& content)
    {
        // Sized once and filled in place: g++ 12 at -O3 reports a false -Warray-bounds for an insert
        // behind the 16-byte header.
        Bytes inner(16 + content.size() + 32);
        persistence::StoreLittleEndian<std::int64_t>(static_cast<std::int64_t>(content.size()), inner.data());
        persistence::StoreLittleEndian<std::uint64_t>(Encryption::FcTag, inner.data() + 8);
        std::copy(content.begin(), content.end(), inner.begin() + 16);
        // The digest covers the content alone, not the length and tag before it. For empty content
        // it is the digest of no bytes, which is why a negative length can still pass the digest
        // check.
        SHA256(content.data(), content.size(), inner.data() + 16 + content.size());
        return inner;
    }

    ScratchFolder _folder;
    // Holds the steps of encryptions and decryptions in call order. GoogleTest makes a new fixture
    // for each test, so it starts empty.
    std::vector<std::pair<Step, std::size_t>> _steps;
};

TEST_F(EncryptionTest, ContainerLayoutIsReadableWithThePlainLibrary)
{
    const Bytes content = Pattern(1000);
    const Bytes container = Encrypt(content);
    // 1048 inner bytes fill 65 blocks with 8 bytes left over, so 66 blocks are written and the
    // container has 32 + 1056 = 1088 bytes.
    ASSERT_EQ(container.size(), 32 + 16 * ((1000 + 48) / 16 + 1));

    // Decrypt with the library alone: key = PBKDF2-HMAC-SHA1(password, salt, 1000, 32).
    Bytes key(32);
    ASSERT_EQ(PKCS5_PBKDF2_HMAC_SHA1(Password.data(), static_cast<int>(Password.size()), container.data() + 16, 16,
                                     1000, 32, key.data()),
              1);
    // EVP_DecryptUpdate may need room for its input plus one block. The 32 header bytes, which are
    // not decrypted, provide that margin.
    Bytes inner(container.size());
    int length = 0;
    int tail = 0;
    EVP_CIPHER_CTX* raw = EVP_CIPHER_CTX_new();
    ASSERT_EQ(EVP_DecryptInit_ex2(raw, EVP_aes_256_cbc(), key.data(), container.data(), nullptr), 1);
    ASSERT_EQ(
        EVP_DecryptUpdate(raw, inner.data(), &length, container.data() + 32, static_cast<int>(container.size() - 32)),
        1);
    ASSERT_EQ(EVP_DecryptFinal_ex(raw, inner.data() + length, &tail), 1) << "valid PKCS #7 padding";
    EVP_CIPHER_CTX_free(raw);
    // With padding on, the update holds back the last block: it yields 1040 bytes and the final
    // call the remaining 8, which makes 1048.
    inner.resize(static_cast<std::size_t>(length + tail));

    ASSERT_EQ(inner.size(), 16 + content.size() + 32);
    EXPECT_EQ(persistence::LoadLittleEndian<std::int64_t>(inner.data()), 1000);
    EXPECT_EQ(persistence::LoadLittleEndian<std::uint64_t>(inner.data() + 8), Encryption::FcTag);
    EXPECT_EQ(Bytes(inner.begin() + 16, inner.begin() + 1016), content);
    Bytes digest(32);
    SHA256(content.data(), content.size(), digest.data());
    EXPECT_EQ(Bytes(inner.begin() + 1016, inner.end()), digest);
}

// The lengths sit on both sides of block edges. For 15, 63 / 16 + 1 = 4 blocks give 96 bytes; for
// 16, 64 / 16 + 1 = 5 blocks give 112.
TEST_F(EncryptionTest, ContainerSizeFollowsTheContentLength)
{
    // n -> 32 + 16 * ((n + 48) / 16 + 1); 48 + n on a block boundary takes a full padding block.
    const std::pair<std::size_t, std::size_t> sizes[] = {{0, 96},   {4, 96},   {15, 96},  {16, 112},
                                                         {17, 112}, {31, 112}, {32, 128}, {100, 192}};
    for (const auto& [n, expected] : sizes)
    {
        const Bytes content = Pattern(n, static_cast<std::uint32_t>(n));
        const Bytes container = Encrypt(content);
        EXPECT_EQ(container.size(), expected) << n;
        EXPECT_EQ(Encryption::ContainerSize(n), expected) << n;
        const Outcome back = Decrypt(container);
        EXPECT_FALSE(back.Error) << n << ": " << *back.Error;
        EXPECT_EQ(back.Output, content) << n;
    }
}

TEST_F(EncryptionTest, CopiesInFullStepsAndOneRemainderStep)
{
    struct Case
    {
        std::size_t Length;
        std::vector<std::pair<Step, std::size_t>> DecryptSteps;
    };
    // The lengths surround the buffer size. An exact multiple must not report an empty remainder,
    // and empty content must report no step at all.
    const Case cases[] = {
        {0, {}},
        {1, {{Step::DecryptRemainder, 1}}},
        {Buffer - 1, {{Step::DecryptRemainder, Buffer - 1}}},
        {Buffer, {{Step::DecryptFull, Buffer}}},
        {Buffer + 1, {{Step::DecryptFull, Buffer}, {Step::DecryptRemainder, 1}}},
        {2 * Buffer + 5, {{Step::DecryptFull, Buffer}, {Step::DecryptFull, Buffer}, {Step::DecryptRemainder, 5}}},
    };
    for (const auto& c : cases)
    {
        const Bytes content = Pattern(c.Length, 4);
        const Bytes container = Encrypt(content);
        // Encryption reads BufferSize at a time until the input is exhausted.
        std::size_t expectedChunks = (c.Length + Buffer - 1) / Buffer;
        // The count is rounded up: 2 * Buffer + 5 bytes take three chunks. It holds only because
        // the list is empty at the start of each round.
        ASSERT_EQ(_steps.size(), expectedChunks) << c.Length;
        for (const auto& [step, bytes] : _steps)
        {
            EXPECT_EQ(step, Step::Encrypt);
            EXPECT_LE(bytes, Buffer);
        }
        // Drops the encryption's entries so that the decryption's steps can be compared as a whole
        // list.
        _steps.clear();
        const Outcome back = Decrypt(container);
        EXPECT_FALSE(back.Error) << c.Length;
        EXPECT_EQ(back.Output, content) << c.Length;
        EXPECT_EQ(_steps, c.DecryptSteps) << c.Length;
        _steps.clear();
    }
}

// IV and salt are compared separately because a change in either one alone would already make the
// cipher texts differ.
TEST_F(EncryptionTest, TwoEncryptionsDifferAndBothDecrypt)
{
    const Bytes content = Pattern(300, 6);
    const Bytes first = Encrypt(content);
    const Bytes second = Encrypt(content);
    EXPECT_NE(Bytes(first.begin(), first.begin() + 16), Bytes(second.begin(), second.begin() + 16)) << "fresh IV";
    EXPECT_NE(Bytes(first.begin() + 16, first.begin() + 32), Bytes(second.begin() + 16, second.begin() + 32))
        << "fresh salt";
    EXPECT_NE(Bytes(first.begin() + 32, first.end()), Bytes(second.begin() + 32, second.end()));
    EXPECT_EQ(Decrypt(first).Output, content);
    EXPECT_EQ(Decrypt(second).Output, content);
}

TEST_F(EncryptionTest, AWrongPasswordAlwaysFails)
{
    // The trailing space and the capital letter would be accepted if passwords were trimmed or
    // compared without case, and the missing last letter if only a prefix counted.
    const std::string wrong[] = {"", "correct horse battery stapl", "correct horse battery staple ",
                                 "Correct horse battery staple", "x"};
    for (std::size_t n : {std::size_t{0}, std::size_t{4}, std::size_t{1000}, Buffer + 3})
    {
        const Bytes container = Encrypt(Pattern(n, 9));
        for (const auto& password : wrong)
        {
            const Outcome outcome = Decrypt(container, password);
            ASSERT_TRUE(outcome.CryptoHelp) << n << " '" << password << "': " << outcome.Error.value_or("decrypted");
            EXPECT_EQ(*outcome.Error, "File destroyed");
            EXPECT_TRUE(outcome.Output.empty()) << "the tag check comes before any output";
        }
    }
}

TEST_F(EncryptionTest, OneAlteredBlockInALongContentFailsAfterAllContentWasWritten)
{
    const Bytes content = Pattern(3 * Buffer + 1000, 12);
    Bytes container = Encrypt(content);
    // Rounds down to the start of a cipher block near the middle. A container of 192 bytes has 160
    // bytes of cipher text, so this gives 32 + 16 * 5 = 112, the sixth of ten blocks.
    const std::size_t middle = 32 + 16 * ((container.size() - 32) / 32);
    // Under CBC this garbles the block itself and flips the same bit in the fourth byte of the
    // next one, hence at most 16 + 1 differing bytes.
    container[middle + 3] ^= 0x40;
    // Removes the encryption's steps, so that the count at the end covers the decryption alone.
    _steps.clear();

    const Outcome outcome = Decrypt(container);
    ASSERT_TRUE(outcome.CryptoHelp);
    EXPECT_EQ(*outcome.Error, "File destroyed");
    // Has to be an ASSERT, since the loop below indexes the output by the content's length.
    ASSERT_EQ(outcome.Output.size(), content.size()) << "every content byte was written before the digest check";
    std::size_t differing = 0;
    for (std::size_t i = 0; i < content.size(); ++i)
    {
        differing += outcome.Output[i] != content[i];
    }
    EXPECT_GT(differing, 0u);
    EXPECT_LE(differing, 17u) << "CBC garbles the altered block and one byte of the next";
    EXPECT_EQ(_steps.size(), 4u) << "three full steps and the remainder ran";
}

TEST_F(EncryptionTest, AContainerCutShortAnywhereFails)
{
    for (std::size_t n : {std::size_t{0}, std::size_t{5}, std::size_t{100}, 2 * Buffer + 40})
    {
        const Bytes container = Encrypt(Pattern(n, 13));
        // `cut` is the number of bytes kept. It runs from an empty file to one byte short, so the
        // intact container is not among the cases.
        for (std::size_t cut = 0; cut < container.size(); ++cut)
        {
            // Every byte for small containers; around every block edge near the ends of big ones.
            const std::size_t fromEnd = container.size() - cut;
            // Trying each cut of a big container would take too long, so between the outer 96
            // bytes only multiples of 4093 are tried. As 4093 leaves 13 when divided by 16, these
            // cuts fall at changing places within a block.
            if (n > Buffer && cut > 96 && fromEnd > 96 && cut % 4093 != 0)
            {
                continue;
            }
            const Outcome outcome = Decrypt(Bytes(container.begin(), container.begin() + cut));
            EXPECT_TRUE(outcome.CryptoHelp)
                << "content " << n << " cut to " << cut << ": " << outcome.Error.value_or("decrypted");
        }
    }
}

TEST_F(EncryptionTest, ChecksRunInOrderTagDigestLengthDigestContentLength)
{
    struct Case
    {
        const char* Name;
        std::size_t Content;
        std::int64_t StoredLength; // rewritten into the container
        bool BreakTag;
        const char* Error;
        // Four of the five cases share one error text, so the number of bytes written is what
        // shows how far the decryption got before it stopped.
        std::size_t OutputSize;
    };
    const Case cases[] = {
        // A wrong tag is found first, even with the length wrong too, and nothing is written.
        {"tag", 100, 50, true, "File destroyed", 0},
        // One byte too many: the last digest byte is read as content, 31 digest bytes remain.
        {"digest length", 100, 101, false, "File destroyed", 101},
        // One byte too few: the last content byte is read as the digest's first.
        {"digest content", 100, 99, false, "File destroyed", 99},
        // A negative length copies nothing; the digest of nothing then matches an empty content.
        {"content length", 0, -1, false, "File size mismatch", 0},
        // A length of billions of steps stops at the end of the stream instead of spinning.
        {"huge length", 64, std::int64_t{1} << 62, false, "File destroyed", 64 + 32},
    };
    for (const auto& c : cases)
    {
        Bytes container = Encrypt(Pattern(c.Content, 14));
        // Touches IV bytes 0 to 7 only, which lie over the length, so the tag behind it still
        // decrypts correctly.
        RewriteLength(container, static_cast<std::int64_t>(c.Content), c.StoredLength);
        if (c.BreakTag)
        {
            // IV byte 8 lies over the first byte of the tag, so this breaks the tag without
            // disturbing the length just rewritten.
            container[8] ^= 0x01;
        }
        const Outcome outcome = Decrypt(container);
        ASSERT_TRUE(outcome.CryptoHelp) << c.Name << ": " << outcome.Error.value_or("no error");
        EXPECT_EQ(*outcome.Error, c.Error) << c.Name;
        EXPECT_EQ(outcome.Output.size(), c.OutputSize) << c.Name;
    }
}

TEST_F(EncryptionTest, NothingMayFollowTheDigest)
{
    // Bytes after the digest under valid padding: what an appended block or a garbled final
    // padding block decrypts to in one case out of 256.
    for (std::size_t content : {std::size_t{4}, std::size_t{16}})
    {
        const Bytes good = Seal(Inner(Pattern(content, 5)));
        // A control: if Seal or Inner built a bad container, the refusals below would prove
        // nothing.
        ASSERT_FALSE(Decrypt(good).Error) << "the sealing helper makes good containers";
        // With 4 bytes of content the inner stream has 52 bytes, and one extra byte still pads to
        // 64. The container keeps its usual 96 bytes, so its size does not reveal the addition;
        // the larger extras add blocks.
        for (std::size_t extra : {1, 15, 16, 17})
        {
            Bytes inner = Inner(Pattern(content, 5));
            const Bytes tail = Pattern(extra, 6);
            inner.insert(inner.end(), tail.begin(), tail.end());
            const Outcome outcome = Decrypt(Seal(inner));
            ASSERT_TRUE(outcome.CryptoHelp) << content << "+" << extra << ": " << outcome.Error.value_or("decrypted");
            EXPECT_EQ(*outcome.Error, "File destroyed") << content << "+" << extra;
        }
    }
}

TEST_F(EncryptionTest, AFileOfAnotherSizeThanItsContainerFails)
{
    // 20 bytes of content make 68 / 16 + 1 = 5 blocks, a container of 112 bytes. The cut to 80
    // bytes below is one block less than 96, the size for empty content.
    const Bytes container = Encrypt(Pattern(20, 8));
    struct Case
    {
        const char* Name;
        Bytes File;
    };
    Bytes oneMore = container;
    oneMore.push_back(0);
    Bytes blockMore = container;
    const Bytes block = Pattern(16, 9);
    blockMore.insert(blockMore.end(), block.begin(), block.end());
    const Case cases[] = {
        {"empty", {}},
        {"header only", Bytes(container.begin(), container.begin() + 32)},
        {"one block short of an empty container", Bytes(container.begin(), container.begin() + 80)},
        {"one byte appended", oneMore},
        {"one block appended", blockMore},
    };
    for (const auto& c : cases)
    {
        const Outcome outcome = Decrypt(c.File);
        ASSERT_TRUE(outcome.CryptoHelp) << c.Name << ": " << outcome.Error.value_or("decrypted");
    }
    // 256 different appended blocks: about one decrypts with valid padding, none may pass.
    for (int i = 0; i < 256; ++i)
    {
        Bytes appended = container;
        // Padding is valid when, for one, the last decrypted byte is 1, which happens for about
        // one block in 256. That block gets past the padding check and has to be caught by
        // another.
        const Bytes random = Pattern(16, 100 + static_cast<std::uint32_t>(i));
        appended.insert(appended.end(), random.begin(), random.end());
        const Outcome outcome = Decrypt(appended);
        ASSERT_TRUE(outcome.CryptoHelp) << "appended block " << i << ": " << outcome.Error.value_or("decrypted");
    }
}

TEST_F(EncryptionTest, AMissingInputLeavesNoOutput)
{
    for (auto operation : {&Encryption::EncryptFile, &Encryption::DecryptFile})
    {
        // A missing input is reported as a file system error, not as a damaged container, and must
        // be noticed before the output file is created.
        EXPECT_THROW(operation(_folder / "missing", _folder / "out", Password), std::filesystem::filesystem_error);
        EXPECT_FALSE(std::filesystem::exists(_folder / "out"));
    }
}

TEST_F(EncryptionTest, AFailingCopyStepAbortsTheEncryption)
{
    // A throwing observer stands for a disk that fails after the first chunk reached the file.
    std::uintmax_t writtenWhenFailing = 0;
    // Replaces the recording observer from SetUp, so _steps stays empty in this test.
    Encryption::SetCopyObserver(
        [&](Step, std::size_t)
        {
            // Measured inside the callback, at the moment of failure, because the file may look
            // different once the exception has left EncryptFile.
            writtenWhenFailing = std::filesystem::file_size(_folder / "container");
            throw std::runtime_error("device full");
        });
    WriteBytes(_folder / "plain", Pattern(Buffer + 10));
    EXPECT_THROW(Encryption::EncryptFile(_folder / "plain", _folder / "container", Password), std::runtime_error);
    // More than the 32 header bytes shows that cipher text had reached the file, and less than the
    // full size that the work was cut off midway. Had the observer not run, the value would still
    // be 0 and this would fail.
    EXPECT_GT(writtenWhenFailing, 32u);
    EXPECT_LT(writtenWhenFailing, Encryption::ContainerSize(Buffer + 10));
}

// Saves encrypt and decrypt in memory: the same format and the same checks as the files.
TEST_F(EncryptionTest, InMemoryContainersMatchTheFileFormat)
{
    for (std::size_t n : {std::size_t{0}, std::size_t{4}, static_cast<std::size_t>(Encryption::BufferSize) + 1})
    {
        SCOPED_TRACE(n);
        const Bytes content = Pattern(n);
        const Bytes fromFile = Encrypt(content);
        // Each container has its own random IV and salt, so the two forms cannot be compared byte
        // by byte. Instead each side opens what the other one made.
        EXPECT_EQ(Encryption::DecryptBytes(fromFile, Password), content);
        const Bytes inMemory = Encryption::EncryptBytes(content, Password);
        EXPECT_EQ(inMemory.size(), Encryption::ContainerSize(n));
        EXPECT_EQ(Decrypt(inMemory).Output, content);

        Bytes damaged = inMemory;
        // For empty content this is byte 48 of 96, the start of the block that holds the first
        // half of the digest.
        damaged[damaged.size() / 2] ^= 0x01;
        EXPECT_THROW(Encryption::DecryptBytes(damaged, Password), CryptoHelpException);
        // Leaves out exactly one block, so the cipher text remains a multiple of 16 and its length
        // alone does not look wrong to the cipher.
        EXPECT_THROW(Encryption::DecryptBytes(persistence::ByteSpan(inMemory.data(), inMemory.size() - 16), Password),
                     CryptoHelpException);
    }
}

TEST(EncryptionHelpersTest, CheckByteArrays)
{
    const Bytes abc = {1, 2, 3};
    EXPECT_TRUE(Encryption::CheckByteArrays({}, {}));
    EXPECT_TRUE(Encryption::CheckByteArrays(abc, Bytes{1, 2, 3}));
    // A shorter array is tried on either side, so that a match over the common prefix cannot count
    // as equality.
    EXPECT_FALSE(Encryption::CheckByteArrays(abc, Bytes{1, 2}));
    EXPECT_FALSE(Encryption::CheckByteArrays(Bytes{1, 2}, abc));
    EXPECT_FALSE(Encryption::CheckByteArrays(abc, Bytes{1, 2, 4}));
    EXPECT_FALSE(Encryption::CheckByteArrays(abc, Bytes{0, 2, 3}));
    EXPECT_FALSE(Encryption::CheckByteArrays({}, Bytes{0}));
}

TEST(EncryptionHelpersTest, GenerateRandomBytes)
{
    EXPECT_TRUE(Encryption::GenerateRandomBytes(0).empty());
    const Bytes a = Encryption::GenerateRandomBytes(16);
    const Bytes b = Encryption::GenerateRandomBytes(16);
    EXPECT_EQ(a.size(), 16u);
    // Two draws of 16 random bytes agree by chance once in 2^128 tries, so this does not fail at
    // random.
    EXPECT_NE(a, b);
    // A negative count must be refused instead of being converted to a huge unsigned size.
    EXPECT_THROW(Encryption::GenerateRandomBytes(-1), std::invalid_argument);
}
} // namespace
} // namespace persistence_tests
