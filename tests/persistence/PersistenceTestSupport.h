/*
 * Shared helpers for the persistence tests: byte and file conversions, repeatable test data, a way
 * to set content fields, and a fixture with its own data folder. ContentFields finds a field
 * through the type registry and hands itself to the field's reader, which calls back for
 * references. The types must therefore be registered before a field is set.
 */
#pragma once

#include "engine/core/FieldReader.h"
#include "engine/core/TypeRegistry.h"
#include "persistence/Bytes.h"
#include "tests/support/DataFolder.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace persistence_tests
{
using persistence::Bytes;
using testing_support::ScratchFolder;

// Reads two digits a byte, so "0aff" gives 10 and 255. An odd last digit is dropped, and std::stoi
// throws on a pair such as "zz".
inline Bytes FromHex(std::string_view hex)
{
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

inline Bytes ReadBytes(const std::filesystem::path& file)
{
    std::string text = ScratchFolder::Read(file);
    return Bytes(text.begin(), text.end());
}

inline void WriteBytes(const std::filesystem::path& file, persistence::ByteSpan bytes)
{
    ScratchFolder::WriteFile(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

/// Bytes that look random but repeat from run to run.
inline Bytes Pattern(std::size_t count, std::uint32_t seed = 1)
{
    Bytes bytes(count);
    std::uint32_t state = seed;
    for (auto& b : bytes)
    {
        // The unsigned state wraps modulo 2^32. The top byte is used because the low bits of such
        // a generator repeat after short periods.
        state = state * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

/// Sets edit-time fields the way content does: through the type registry.
class ContentFields : public engine::FieldReader
{
public:
    /// The asset that asset-path references resolve to.
    explicit ContentFields(engine::Asset* asset = nullptr) : _asset(asset) {}

    // A failed ASSERT returns from this method only: the test is marked as failed, but its caller
    // runs on.
    void Set(engine::Object& target, const std::string& typeName, const std::string& field, const nlohmann::json& value)
    {
        const engine::TypeInfo* type = engine::TypeRegistry::Find(typeName);
        ASSERT_NE(type, nullptr) << typeName << " is not registered";
        const engine::FieldInfo* info = type->FindField(field);
        ASSERT_NE(info, nullptr) << typeName << " has no field " << field;
        info->Read(target, value, *this);
    }

    [[noreturn]] void Fail(const std::string& expected) override { throw std::runtime_error("expected " + expected); }
    void PushPath(const std::string&) override {}
    void PopPath() override {}
    // Object and template references resolve to null; only asset references can lead anywhere.
    engine::Object* ResolveReference(const nlohmann::json&, const std::type_info&) override { return nullptr; }
    engine::Asset* ResolveAsset(const std::string&, const std::type_info&) override { return _asset; }
    engine::Template* ResolveTemplate(const std::string&) override { return nullptr; }

private:
    // Not owned, and null unless the test passes an asset.
    engine::Asset* _asset;
};

/// A scratch folder that is the engine's persistent data folder while the test runs.
class DataFolderTest : public ::testing::Test
{
protected:
    // A fixture object is created for each test, so no save file carries over to the next one.
    testing_support::DataFolder _folder;
};

} // namespace persistence_tests
