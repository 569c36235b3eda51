/*
 * Turns a JSON hex string or number array into a Color, and relies on Fail throwing to leave
 * before bad input reaches the conversion.
 */
#include "engine/core/FieldCodec.h"

#include <cstdlib>

namespace engine
{

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, FieldReader& r)
{
    if (j.is_string())
    {
        std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        {
            r.Fail(Expected);
        }
        // For "#ff8000", offsets 1, 3 and 5 give 255, 128 and 0, so 1.0, about 0.502 and 0.0.
        auto channel = [&s](std::size_t at) { return std::strtol(s.substr(at, 2).c_str(), nullptr, 16) / 255.0f; };
        out = Color{channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
    {
        r.Fail(Expected);
    }
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i)
    {
        v[i] = detail::ReadNumber(j[i], r, Expected);
    }
    out = Color{v[0], v[1], v[2], v[3]};
}

} // namespace engine
