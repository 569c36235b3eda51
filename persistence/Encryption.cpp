#include "persistence/Encryption.h"

#include "persistence/CryptoHelpException.h"
#include "persistence/Digest.h"
#include "persistence/OpenSslError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>
#include <sys/stat.h>
#include <utility>

namespace persistence
{
namespace
{
/// The enciphered head of the content: its length (int64) then the tag (uint64), little-endian.
constexpr std::size_t InnerHeaderSize = sizeof(std::int64_t) + sizeof(std::uint64_t);
/// AES's block: the cipher text is whole blocks, padding adds 1 to 16 bytes.
constexpr std::uint64_t AesBlockSize = 16;

Encryption::CopyObserver& Observer()
{
    static Encryption::CopyObserver observer;
    return observer;
}

void Notify(Encryption::CopyStep step, std::size_t bytes)
{
    if (const auto& observer = Observer())
    {
        observer(step, bytes);
    }
}

[[noreturn]] void FileError(const std::string& what, const std::filesystem::path& path, int error)
{
    throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

/// Where an operation reads its input: a file or bytes in memory.
class Source
{
public:
    virtual ~Source() = default;
    /// The whole length of the input.
    virtual std::int64_t Size() const = 0;
    /// Reads up to `count` bytes; fewer only at the end of the input.
    virtual std::size_t Read(std::uint8_t* out, std::size_t count) = 0;
    virtual void Close() {}
};

/// Where an operation writes its output: a file or bytes in memory.
class Sink
{
public:
    virtual ~Sink() = default;
    virtual void Write(const std::uint8_t* data, std::size_t count) = 0;
    void Write(ByteSpan data) { Write(data.data(), data.size()); }
    /// Makes everything written final; a file reports its errors of closing here.
    virtual void Close() {}
};

/// An unbuffered binary file: each Read or Write goes straight to the system, so what was
/// written is in the file when Write returns. Closed on destruction; Close reports errors.
class File final : public Source, public Sink
{
public:
    File(const std::filesystem::path& path, const char* mode) : _path(path), _file(std::fopen(path.c_str(), mode))
    {
        if (_file == nullptr)
        {
            FileError(mode[0] == 'r' ? "cannot open file for reading" : "cannot open file for writing", path, errno);
        }
        std::setvbuf(_file, nullptr, _IONBF, 0);
    }
    ~File()
    {
        if (_file != nullptr)
        {
            std::fclose(_file);
        }
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    /// The length of a regular file; anything else (a folder, a device) is an error.
    std::int64_t Size() const override
    {
        struct stat info
        {
        };
        if (::fstat(::fileno(_file), &info) != 0)
        {
            FileError("cannot read the length of file", _path, errno);
        }
        if (!S_ISREG(info.st_mode))
        {
            FileError("not a regular file", _path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
        }
        return static_cast<std::int64_t>(info.st_size);
    }

    /// Reads up to `count` bytes; fewer only at the end of the file.
    std::size_t Read(std::uint8_t* out, std::size_t count) override
    {
        std::size_t total = 0;
        while (total < count)
        {
            std::size_t got = std::fread(out + total, 1, count - total, _file);
            if (got == 0)
            {
                if (std::ferror(_file))
                {
                    FileError("cannot read file", _path, errno);
                }
                break;
            }
            total += got;
        }
        return total;
    }

    using Sink::Write;
    void Write(const std::uint8_t* data, std::size_t count) override
    {
        if (count > 0 && std::fwrite(data, 1, count, _file) != count)
        {
            FileError("cannot write file", _path, errno);
        }
    }
    void Close() override
    {
        std::FILE* file = std::exchange(_file, nullptr);
        if (std::fclose(file) != 0)
        {
            FileError("cannot close file", _path, errno);
        }
    }

private:
    std::filesystem::path _path;
    std::FILE* _file;
};

class MemorySource final : public Source
{
public:
    explicit MemorySource(ByteSpan bytes) : _bytes(bytes) {}
    std::int64_t Size() const override { return static_cast<std::int64_t>(_bytes.size()); }
    std::size_t Read(std::uint8_t* out, std::size_t count) override
    {
        const std::size_t taken = std::min(count, _bytes.size() - _position);
        std::copy_n(_bytes.data() + _position, taken, out);
        _position += taken;
        return taken;
    }

private:
    ByteSpan _bytes;
    std::size_t _position = 0;
};

class MemorySink final : public Sink
{
public:
    using Sink::Write;
    void Write(const std::uint8_t* data, std::size_t count) override { Bytes.insert(Bytes.end(), data, data + count); }
    persistence::Bytes Bytes;
};

/// The plain side of a container's cipher text: Read hands out decrypted bytes, filling each
/// request completely unless the cipher text ends. The end of the cipher text runs the
/// cipher's Finish, which checks the padding and that the text was whole blocks.
class DecryptingReader
{
public:
    DecryptingReader(Source& file, CipherContext& cipher)
        : _file(file), _cipher(cipher), _cipherText(Encryption::BufferSize),
          _plain(Encryption::BufferSize + 2 * cipher.BlockSize())
    {
    }

    /// Up to `count` (at most BufferSize) bytes; fewer only at the end of the stream. The view
    /// stays valid until the next call.
    ByteSpan Read(std::size_t count)
    {
        while (_end - _begin < count && !_finished)
        {
            Refill(count);
        }
        std::size_t taken = std::min(count, _end - _begin);
        ByteSpan out(_plain.data() + _begin, taken);
        _begin += taken;
        return out;
    }

    /// Reads the stream to its end, so the padding is checked even when the caller needs no
    /// more bytes; returns the number of plain bytes that were left over.
    std::uint64_t Finish()
    {
        std::uint64_t left = _end - _begin;
        while (!_finished)
        {
            _begin = _end;
            Refill(Encryption::BufferSize);
            left += _end - _begin;
        }
        return left;
    }

private:
    void Refill(std::size_t count)
    {
        // Keep the bytes not yet handed out at the front; the new ones go after them.
        std::memmove(_plain.data(), _plain.data() + _begin, _end - _begin);
        _end -= _begin;
        _begin = 0;
        // Whole blocks covering what is missing: at most BufferSize bytes of cipher text,
        // which decrypt to at most that plus the block held back by the previous update.
        const std::size_t block = _cipher.BlockSize();
        const std::size_t want = (count - _end + block - 1) / block * block;
        std::size_t got = _file.Read(_cipherText.data(), want);
        try
        {
            if (got == 0)
            {
                _end += _cipher.Finish(_plain.data() + _end);
                _finished = true;
                return;
            }
            _end += _cipher.Update(ByteSpan(_cipherText.data(), got), _plain.data() + _end);
        }
        catch (const OpenSslError&)
        {
            // Bad padding: the last block was damaged, or the password is wrong.
            throw CryptoHelpException(CryptoHelpException::FileDestroyed);
        }
    }

    Source& _file;
    CipherContext& _cipher;
    Bytes _cipherText;
    Bytes _plain;
    std::size_t _begin = 0;
    std::size_t _end = 0;
    bool _finished = false;
};
} // namespace

void Encryption::SetCopyObserver(CopyObserver observer)
{
    Observer() = std::move(observer);
}

std::uint64_t Encryption::ContainerSize(std::uint64_t contentLength)
{
    return HeaderSize + AesBlockSize * ((contentLength + InnerHeaderSize + DigestSize) / AesBlockSize + 1);
}

Bytes Encryption::DeriveKey(std::string_view password, ByteSpan salt, int iterations, std::size_t length)
{
    Bytes key(length);
    if (password.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                          key.data()) != 1)
    {
        throw OpenSslError("PBKDF2-HMAC-SHA1");
    }
    return key;
}

CipherContext Encryption::CreateRijndael(const std::string& password, ByteSpan salt)
{
    Bytes key = DeriveKey(password, salt, KeyIterations, KeySize);
    CipherContext cipher = CipherContext::Aes256Cbc(key);
    OPENSSL_cleanse(key.data(), key.size());
    return cipher;
}

Bytes Encryption::GenerateRandomBytes(std::int32_t count)
{
    if (count < 0)
    {
        throw std::invalid_argument("GenerateRandomBytes: negative count " + std::to_string(count));
    }
    Bytes bytes(static_cast<std::size_t>(count));
    // RAND_bytes draws from the library's process-wide generator, seeded from the system.
    if (count > 0 && RAND_bytes(bytes.data(), count) != 1)
    {
        throw OpenSslError("random bytes");
    }
    return bytes;
}

bool Encryption::CheckByteArrays(ByteSpan b1, ByteSpan b2)
{
    // Sizes first: different counts are unequal without looking at a byte.
    return b1.size() == b2.size() && std::equal(b1.begin(), b1.end(), b2.begin());
}

namespace
{
void EncryptStream(Source& in, Sink& out, const std::string& password)
{
    const std::int64_t length = in.Size();

    const Bytes iv = Encryption::GenerateRandomBytes(Encryption::IvSize);
    const Bytes salt = Encryption::GenerateRandomBytes(Encryption::SaltSize);
    CipherContext cipher = Encryption::CreateRijndael(password, salt);
    Bytes plain(Encryption::BufferSize);
    Bytes cipherText(Encryption::BufferSize + cipher.BlockSize());
    cipher.Begin(CipherContext::Direction::Encrypt, iv);
    out.Write(iv);
    out.Write(salt);

    // Every piece fed is at most Encryption::BufferSize bytes, so its cipher text fits the buffer.
    auto feed = [&](ByteSpan piece) { out.Write(cipherText.data(), cipher.Update(piece, cipherText.data())); };

    std::uint8_t head[InnerHeaderSize];
    StoreLittleEndian<std::int64_t>(length, head);
    StoreLittleEndian<std::uint64_t>(Encryption::FcTag, head + sizeof(std::int64_t));
    feed(head);

    Digest sha = Digest::Sha256();
    while (std::size_t got = in.Read(plain.data(), plain.size()))
    {
        ByteSpan chunk(plain.data(), got);
        sha.Update(chunk);
        feed(chunk);
        Notify(Encryption::CopyStep::Encrypt, got);
    }
    feed(sha.Finish());
    out.Write(cipherText.data(), cipher.Finish(cipherText.data()));
    out.Close();
    in.Close();
}

void DecryptStream(Source& in, Sink& out, const std::string& password)
{
    // A container is at least the header and the cipher text of an empty content, in whole
    // blocks; anything else cannot be one.
    const std::int64_t fileSize = in.Size();
    if (fileSize < static_cast<std::int64_t>(Encryption::ContainerSize(0)) ||
        (static_cast<std::uint64_t>(fileSize) - Encryption::HeaderSize) % AesBlockSize != 0)
    {
        throw CryptoHelpException(CryptoHelpException::FileSizeMismatch);
    }

    std::uint8_t header[Encryption::HeaderSize];
    if (in.Read(header, Encryption::HeaderSize) != Encryption::HeaderSize)
    {
        // The size was checked above: the input shrank while it was read.
        throw std::filesystem::filesystem_error("cannot read the header of the container",
                                                std::make_error_code(std::errc::io_error));
    }
    CipherContext cipher =
        Encryption::CreateRijndael(password, ByteSpan(header + Encryption::IvSize, Encryption::SaltSize));
    cipher.Begin(CipherContext::Direction::Decrypt, ByteSpan(header, Encryption::IvSize));
    DecryptingReader reader(in, cipher);

    ByteSpan head = reader.Read(InnerHeaderSize);
    if (head.size() != InnerHeaderSize)
    {
        throw CryptoHelpException(CryptoHelpException::FileSizeMismatch);
    }
    const auto length = LoadLittleEndian<std::int64_t>(head.data());
    if (LoadLittleEndian<std::uint64_t>(head.data() + sizeof(std::int64_t)) != Encryption::FcTag)
    {
        throw CryptoHelpException(CryptoHelpException::FileDestroyed);
    }

    Digest sha = Digest::Sha256();
    std::int64_t total = 0;
    bool ended = false;
    auto step = [&](std::size_t count, Encryption::CopyStep kind)
    {
        ByteSpan chunk = reader.Read(count);
        out.Write(chunk);
        sha.Update(chunk);
        total += static_cast<std::int64_t>(chunk.size());
        // A short step means the stream ended: later steps could copy nothing more, and a
        // damaged length of billions of steps must not spin through them.
        ended = chunk.size() < count;
        Notify(kind, chunk.size());
    };
    // Truncating division: a negative stored length copies nothing.
    const std::int64_t fullSteps = length / Encryption::BufferSize;
    const std::int64_t remainder = length % Encryption::BufferSize;
    for (std::int64_t i = 0; i < fullSteps && !ended; ++i)
    {
        step(Encryption::BufferSize, Encryption::CopyStep::DecryptFull);
    }
    if (remainder > 0 && !ended)
    {
        step(static_cast<std::size_t>(remainder), Encryption::CopyStep::DecryptRemainder);
    }
    const Bytes computed = sha.Finish();
    out.Close();

    ByteSpan stored = reader.Read(Encryption::DigestSize);
    if (stored.size() < Encryption::DigestSize || !Encryption::CheckByteArrays(stored, computed))
    {
        throw CryptoHelpException(CryptoHelpException::FileDestroyed);
    }
    // Nothing may follow the digest: an appended block or a garbled final padding block can
    // still decrypt with valid padding.
    if (reader.Finish() != 0)
    {
        throw CryptoHelpException(CryptoHelpException::FileDestroyed);
    }
    in.Close();
    if (total != length ||
        static_cast<std::uint64_t>(fileSize) != Encryption::ContainerSize(static_cast<std::uint64_t>(length)))
    {
        throw CryptoHelpException(CryptoHelpException::FileSizeMismatch);
    }
}

} // namespace

void Encryption::EncryptFile(const std::filesystem::path& inFile, const std::filesystem::path& outFile,
                             const std::string& password)
{
    File in(inFile, "rb");
    File out(outFile, "wb");
    EncryptStream(in, out, password);
}

void Encryption::DecryptFile(const std::filesystem::path& inFile, const std::filesystem::path& outFile,
                             const std::string& password)
{
    File in(inFile, "rb");
    File out(outFile, "wb");
    DecryptStream(in, out, password);
}

Bytes Encryption::EncryptBytes(ByteSpan plain, const std::string& password)
{
    MemorySource in(plain);
    MemorySink out;
    EncryptStream(in, out, password);
    return std::move(out.Bytes);
}

Bytes Encryption::DecryptBytes(ByteSpan container, const std::string& password)
{
    MemorySource in(container);
    MemorySink out;
    DecryptStream(in, out, password);
    return std::move(out.Bytes);
}

} // namespace persistence
