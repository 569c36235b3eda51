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
#include "persistence/Encryption.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <openssl/evp.h>
#include <stdexcept>
#include <unistd.h>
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
        Folder = std::filesystem::temp_directory_path() / ("typedrop-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
        Content.resize(ContentSize);
        std::uint32_t state = 12345;
        for (auto& b : Content)
        {
            state = state * 1664525u + 1013904223u;
            b = static_cast<std::uint8_t>(state >> 24);
        }
        std::ofstream(Plain(), std::ios::binary).write(reinterpret_cast<const char*>(Content.data()), ContentSize);
    }
    ~Workload()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
    std::filesystem::path Plain() const { return Folder / "plain"; }
    /// Each round trip writes fresh files, as a save does (its container is a new temporary
    /// file); removing the last round's files is not part of the measurement.
    void RemoveOutputs() const
    {
        std::filesystem::remove(Folder / "container");
        std::filesystem::remove(Folder / "back");
    }

    std::filesystem::path Folder;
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

/// One direction of AES-256-CBC plus SHA-256 over `in`, chunk by chunk, into `out`. The
/// digest is taken of the plain side, as the container does.
std::size_t CipherAndHash(const std::uint8_t* in, std::size_t length, std::uint8_t* out, bool encrypt,
                          const unsigned char* key, const unsigned char* iv)
{
    EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
    EVP_MD_CTX* sha = EVP_MD_CTX_new();
    Check(EVP_CipherInit_ex2(cipher, EVP_aes_256_cbc(), key, iv, encrypt ? 1 : 0, nullptr), "cipher init");
    Check(EVP_DigestInit_ex(sha, EVP_sha256(), nullptr), "digest init");
    std::size_t written = 0;
    for (std::size_t at = 0; at < length; at += Chunk)
    {
        const int piece = static_cast<int>(std::min(Chunk, length - at));
        int produced = 0;
        Check(EVP_CipherUpdate(cipher, out + written, &produced, in + at, piece), "cipher update");
        Check(EVP_DigestUpdate(sha, encrypt ? in + at : out + written, encrypt ? piece : produced), "digest");
        written += static_cast<std::size_t>(produced);
    }
    int produced = 0;
    Check(EVP_CipherFinal_ex(cipher, out + written, &produced), "cipher final");
    if (!encrypt)
    {
        Check(EVP_DigestUpdate(sha, out + written, produced), "digest");
    }
    written += static_cast<std::size_t>(produced);
    unsigned char digest[32];
    Check(EVP_DigestFinal_ex(sha, digest, nullptr), "digest final");
    benchmark::DoNotOptimize(digest);
    EVP_MD_CTX_free(sha);
    EVP_CIPHER_CTX_free(cipher);
    return written;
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
        std::size_t length = CipherAndHash(work.Content.data(), ContentSize, cipherText.data(), true, key, iv);
        benchmark::DoNotOptimize(CipherAndHash(cipherText.data(), length, back.data(), false, key, iv));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ContentSize));
}

/// A file opened unbuffered, as the container opens its files.
std::FILE* Open(const std::filesystem::path& file, const char* mode)
{
    std::FILE* f = std::fopen(file.c_str(), mode);
    if (f == nullptr)
    {
        throw std::runtime_error("cannot open " + file.string());
    }
    std::setvbuf(f, nullptr, _IONBF, 0);
    return f;
}

/// One direction streamed file to file in BufferSize chunks: read, cipher, hash, write.
void StreamFile(const std::filesystem::path& from, const std::filesystem::path& to, bool encrypt,
                const unsigned char* key, const unsigned char* iv)
{
    std::FILE* in = Open(from, "rb");
    std::FILE* out = Open(to, "wb");
    std::vector<std::uint8_t> plain(Chunk);
    std::vector<std::uint8_t> cipherText(Chunk + 16);
    EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
    EVP_MD_CTX* sha = EVP_MD_CTX_new();
    Check(EVP_CipherInit_ex2(cipher, EVP_aes_256_cbc(), key, iv, encrypt ? 1 : 0, nullptr), "cipher init");
    Check(EVP_DigestInit_ex(sha, EVP_sha256(), nullptr), "digest init");
    int produced = 0;
    while (std::size_t got = std::fread(plain.data(), 1, Chunk, in))
    {
        Check(EVP_CipherUpdate(cipher, cipherText.data(), &produced, plain.data(), static_cast<int>(got)), "update");
        Check(EVP_DigestUpdate(sha, encrypt ? plain.data() : cipherText.data(), encrypt ? got : produced), "digest");
        std::fwrite(cipherText.data(), 1, static_cast<std::size_t>(produced), out);
    }
    Check(EVP_CipherFinal_ex(cipher, cipherText.data(), &produced), "cipher final");
    std::fwrite(cipherText.data(), 1, static_cast<std::size_t>(produced), out);
    unsigned char digest[32];
    Check(EVP_DigestFinal_ex(sha, digest, nullptr), "digest final");
    benchmark::DoNotOptimize(digest);
    EVP_MD_CTX_free(sha);
    EVP_CIPHER_CTX_free(cipher);
    std::fclose(out);
    std::fclose(in);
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
