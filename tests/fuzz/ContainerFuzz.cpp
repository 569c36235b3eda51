// The container reader on any file: it either yields content of the stored length or reports
// a damaged container (CryptoHelpException); no other error, crash or hang. A first byte with
// its low bit set makes the rest the plain inner stream, sealed with the password first, so the
// fuzzer also reaches everything behind the tag: lengths, digests, padding, trailing bytes.

#include "FuzzFiles.h"
#include "FuzzFolder.h"
#include "persistence/CryptoHelpException.h"
#include "persistence/Encryption.h"

namespace
{
using persistence::Encryption;

const std::string Password = "fuzzing password";

persistence::Bytes Seal(persistence::ByteSpan inner)
{
    // A fixed IV and salt: every input decrypts the same way each time it runs.
    const persistence::Bytes head(Encryption::HeaderSize, 0x5a);
    persistence::CipherContext cipher =
        Encryption::CreateRijndael(Password, persistence::ByteSpan(head).subspan(Encryption::IvSize));
    persistence::Bytes container = head;
    const persistence::Bytes text = cipher.Transform(persistence::CipherContext::Direction::Encrypt, inner,
                                                     persistence::ByteSpan(head).first(Encryption::IvSize));
    container.insert(container.end(), text.begin(), text.end());
    return container;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::FuzzFolder folder("container");
    if (size == 0)
    {
        return 0;
    }
    const std::filesystem::path container = folder / "container";
    const std::filesystem::path plain = folder / "plain";
    if ((data[0] & 1) != 0)
    {
        const persistence::Bytes sealed = Seal(persistence::ByteSpan(data + 1, size - 1));
        fuzz::WriteFile(container, sealed.data(), sealed.size());
    }
    else
    {
        fuzz::WriteFile(container, data + 1, size - 1);
    }
    try
    {
        Encryption::DecryptFile(container, plain, Password);
    }
    catch (const persistence::CryptoHelpException&)
    {
        return 0; // damage, reported as such
    }
    if (std::filesystem::file_size(container) != Encryption::ContainerSize(std::filesystem::file_size(plain)))
    {
        fuzz::Broken("a container that decrypted is not the size of a container of its content");
    }
    return 0;
}
