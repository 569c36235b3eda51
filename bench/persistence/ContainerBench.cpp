// The encrypted container against the bare cryptography it is made of, over the same 64 MiB.
//
//   Container/RoundTrip   EncryptFile then DecryptFile: file to container to file, with the key
//                         derivation, the framing, the digest check and the file I/O.
//   RawEvp/RoundTrip      AES-256-CBC encryption and SHA-256 of the bytes in memory, then
//                         decryption and SHA-256 again, in the same 128 KiB chunks: the floor.
//   RawEvpFiles/RoundTrip The same cipher and digest streamed file to file in the same chunks
//                         with the same unbuffered reads and writes, but no framing: the floor
//                         for a container that has to read and write files.
//
// Each reports bytes_per_second over the 64 MiB of content; the goal is a Container figure of
// at least 80 % of RawEvp's. Every round trip writes fresh output files.
#include "app/ScratchFolder.h"
#include "persistence/Encryption.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace
{
constexpr std::size_t ContentSize = std::size_t{64} << 20;
constexpr std::size_t Chunk = persistence::Encryption::BufferSize;
const std::string Password = "benchmark password";

/// The 64 MiB plain file and the scratch folder around it, made once per run.
struct Workload
{
    Workload()
    {
        Content.resize(ContentSize);
        std::uint32_t state = 12345;
        for (auto& b : Content)
        {
            state = state * 1664525u + 1013904223u;
            b = static_cast<std::uint8_t>(state >> 24);
        }
        Folder.Write("plain", std::string_view(reinterpret_cast<const char*>(Content.data()), ContentSize));
    }
    std::filesystem::path Plain() const { return Folder / "plain"; }
    /// Each round trip writes fresh files, as a save does (its container is a new temporary
    /// file); removing the last round's files is not part of the measurement.
    void RemoveOutputs() const
    {
        std::filesystem::remove(Folder / "container");
        std::filesystem::remove(Folder / "back");
    }

    app::ScratchFolder Folder{"typedrop-bench"};
    std::vector<std::uint8_t> Content;
};

Workload& TheWorkload()
{
    static Workload workload;
    return workload;
}

void Check(int result, const char* what)
{
    if (result != 1)
    {
        throw std::runtime_error(what);
    }
}

/// One direction of AES-256-CBC with SHA-256 of the plain side, as the container hashes. Owns
/// both contexts, so a failing call that throws frees them.
class CipherAndHash
{
public:
    CipherAndHash(bool encrypt, const unsigned char* key, const unsigned char* iv) : _encrypt(encrypt)
    {
        Check(_cipher != nullptr && _sha != nullptr ? 1 : 0, "context");
        Check(EVP_CipherInit_ex2(_cipher.get(), EVP_aes_256_cbc(), key, iv, encrypt ? 1 : 0, nullptr), "cipher init");
        Check(EVP_DigestInit_ex(_sha.get(), EVP_sha256(), nullptr), "digest init");
    }

    /// Runs one piece of at most Chunk bytes into `out`, which holds Chunk + 16 bytes; returns
    /// the bytes written.
    std::size_t Update(const std::uint8_t* in, std::size_t length, std::uint8_t* out)
    {
        int produced = 0;
        Check(EVP_CipherUpdate(_cipher.get(), out, &produced, in, static_cast<int>(length)), "cipher update");
        Hash(_encrypt ? in : out, _encrypt ? length : static_cast<std::size_t>(produced));
        return static_cast<std::size_t>(produced);
    }
    /// Ends the message into `out` (16 bytes) and takes the digest; returns the bytes written.
    std::size_t Finish(std::uint8_t* out)
    {
        int produced = 0;
        Check(EVP_CipherFinal_ex(_cipher.get(), out, &produced), "cipher final");
        if (!_encrypt)
        {
            Hash(out, static_cast<std::size_t>(produced));
        }
        unsigned char digest[EVP_MAX_MD_SIZE];
        Check(EVP_DigestFinal_ex(_sha.get(), digest, nullptr), "digest final");
        benchmark::DoNotOptimize(digest);
        return static_cast<std::size_t>(produced);
    }

private:
    void Hash(const std::uint8_t* data, std::size_t length)
    {
        Check(EVP_DigestUpdate(_sha.get(), data, length), "digest");
    }

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> _cipher{EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> _sha{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
    bool _encrypt;
};

/// One direction over `in`, chunk by chunk, into `out` in memory.
std::size_t RunInMemory(const std::uint8_t* in, std::size_t length, std::uint8_t* out, bool encrypt,
                        const unsigned char* key, const unsigned char* iv)
{
    CipherAndHash pass(encrypt, key, iv);
    std::size_t written = 0;
    for (std::size_t at = 0; at < length; at += Chunk)
    {
        written += pass.Update(in + at, std::min(Chunk, length - at), out + written);
    }
    return written + pass.Finish(out + written);
}

void ContainerRoundTrip(benchmark::State& state)
{
    Workload& work = TheWorkload();
    for (auto _ : state)
    {
        state.PauseTiming();
        work.RemoveOutputs();
        state.ResumeTiming();
        persistence::Encryption::EncryptFile(work.Plain(), work.Folder / "container", Password);
        persistence::Encryption::DecryptFile(work.Folder / "container", work.Folder / "back", Password);
    }
    if (std::filesystem::file_size(work.Folder / "back") != ContentSize)
    {
        state.SkipWithError("the round trip lost bytes");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ContentSize));
}

void RawEvpRoundTrip(benchmark::State& state)
{
    Workload& work = TheWorkload();
    const unsigned char key[32] = {1, 2, 3};
    const unsigned char iv[16] = {4, 5, 6};
    std::vector<std::uint8_t> cipherText(ContentSize + 16);
    std::vector<std::uint8_t> back(ContentSize + 16);
    for (auto _ : state)
    {
        std::size_t length = RunInMemory(work.Content.data(), ContentSize, cipherText.data(), true, key, iv);
        benchmark::DoNotOptimize(RunInMemory(cipherText.data(), length, back.data(), false, key, iv));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ContentSize));
}

using FilePtr = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

/// A file opened unbuffered, as the container opens its files.
FilePtr Open(const std::filesystem::path& file, const char* mode)
{
    FilePtr f(std::fopen(file.c_str(), mode), &std::fclose);
    if (f == nullptr)
    {
        throw std::runtime_error("cannot open " + file.string());
    }
    std::setvbuf(f.get(), nullptr, _IONBF, 0);
    return f;
}

/// One direction streamed file to file in BufferSize chunks: read, cipher, hash, write.
void StreamFile(const std::filesystem::path& from, const std::filesystem::path& to, bool encrypt,
                const unsigned char* key, const unsigned char* iv)
{
    FilePtr in = Open(from, "rb");
    FilePtr out = Open(to, "wb");
    std::vector<std::uint8_t> plain(Chunk);
    std::vector<std::uint8_t> cipherText(Chunk + 16);
    CipherAndHash pass(encrypt, key, iv);
    while (std::size_t got = std::fread(plain.data(), 1, Chunk, in.get()))
    {
        std::fwrite(cipherText.data(), 1, pass.Update(plain.data(), got, cipherText.data()), out.get());
    }
    std::fwrite(cipherText.data(), 1, pass.Finish(cipherText.data()), out.get());
}

void RawEvpFilesRoundTrip(benchmark::State& state)
{
    Workload& work = TheWorkload();
    const unsigned char key[32] = {1, 2, 3};
    const unsigned char iv[16] = {4, 5, 6};
    for (auto _ : state)
    {
        state.PauseTiming();
        work.RemoveOutputs();
        state.ResumeTiming();
        StreamFile(work.Plain(), work.Folder / "container", true, key, iv);
        StreamFile(work.Folder / "container", work.Folder / "back", false, key, iv);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ContentSize));
}
} // namespace

BENCHMARK(ContainerRoundTrip)->Name("Container/RoundTrip")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawEvpRoundTrip)->Name("RawEvp/RoundTrip")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawEvpFilesRoundTrip)->Name("RawEvpFiles/RoundTrip")->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
