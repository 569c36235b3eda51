/*
 * Turns a clip's flat list of keyframes into tracks that can be sampled at any time. Content or
 * SetKeys fills the list and clears the built flag; the first call to Length or Tracks then groups
 * the keys by path and channel, sorts them and caches the result. Sample relies on that sorting
 * for its binary search.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

namespace engine
{

void FieldCodec<AnimationKey>::Read(const nlohmann::json& j, AnimationKey& out, FieldReader& r)
{
    if (!j.is_object() || !j.contains("time"))
    {
        r.Fail(Expected);
    }
    // Start from defaults, so that fields missing from the content do not keep what the caller's
    // key held before.
    out = AnimationKey{};
    for (const auto& [name, value] : j.items())
    {
        r.PushPath(name);
        if (name == "path")
        {
            FieldCodec<std::string>::Read(value, out.Path, r);
        }
        else if (name == "time")
        {
            FieldCodec<float>::Read(value, out.Time, r);
        }
        else if (name == "position")
        {
            FieldCodec<Vector3>::Read(value, out.Position.emplace(), r);
        }
        else if (name == "rotation")
        {
            FieldCodec<float>::Read(value, out.Rotation.emplace(), r);
        }
        else if (name == "scale")
        {
            FieldCodec<Vector3>::Read(value, out.Scale.emplace(), r);
            // A 2D scale leaves z untouched rather than flattening the object.
            if (value.is_array() && value.size() == 2)
            {
                out.Scale->z = 1.0f;
            }
        }
        else
        {
            r.Fail("one of \"path\", \"time\", \"position\", \"rotation\", \"scale\"");
        }
        r.PopPath();
    }
}

Vector3 AnimationClip::Track::Sample(float time) const
{
    if (Keys.empty())
    {
        return {};
    }
    // The first key strictly later than the time. Of several keys at the same time the last one
    // therefore wins, which gives an instant jump.
    auto next = std::upper_bound(Keys.begin(), Keys.end(), time,
                                 [](float t, const std::pair<float, Vector3>& key) { return t < key.first; });
    if (next == Keys.begin())
    {
        return Keys.front().second;
    }
    if (next == Keys.end())
    {
        return Keys.back().second;
    }
    auto prev = next - 1;
    float span = next->first - prev->first;
    // With keys at 1 s and 3 s, a time of 1.5 s gives (1.5 - 1) / 2 = 0.25, a quarter of the way.
    float t = span > 0.0f ? (time - prev->first) / span : 1.0f;
    return Vector3::Lerp(prev->second, next->second, t);
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type)
{
    type.Field("_trigger", &AnimationClip::_trigger)
        .Field("_loop", &AnimationClip::_loop)
        .Field("_keys", &AnimationClip::_keys);
}

void AnimationClip::SetKeys(std::vector<AnimationKey> keys)
{
    _keys = std::move(keys);
    _tracksBuilt = false;
}

float AnimationClip::Length() const
{
    BuildTracks();
    return _length;
}

const std::vector<AnimationClip::Track>& AnimationClip::Tracks() const
{
    BuildTracks();
    return _tracks;
}

// Const because the tracks are a cache in mutable members. A rebuild replaces the contents of the
// vector that Tracks() returns by reference, so references to single tracks do not outlive a
// change of keys.
void AnimationClip::BuildTracks() const
{
    if (_tracksBuilt)
    {
        return;
    }
    _tracks.clear();
    _length = 0.0f;
    auto add = [this](const AnimationKey& key, Channel channel, Vector3 value)
    {
        // A key with both a position and a scale feeds two tracks of the same path, and a channel
        // it leaves out gets no entry, so sampling bridges the gap.
        auto it = std::find_if(_tracks.begin(), _tracks.end(),
                               [&](const Track& t) { return t.Path == key.Path && t.Target == channel; });
        if (it == _tracks.end())
        {
            it = _tracks.insert(_tracks.end(), Track{key.Path, channel, {}});
        }
        it->Keys.emplace_back(key.Time, value);
    };
    for (const AnimationKey& key : _keys)
    {
        // Keys are not sorted yet, so the length is the running maximum, and 0 for a clip without
        // keys.
        _length = std::max(_length, key.Time);
        if (key.Position)
        {
            add(key, Channel::Position, *key.Position);
        }
        if (key.Rotation)
        {
            add(key, Channel::Rotation, Vector3{0.0f, 0.0f, *key.Rotation});
        }
        if (key.Scale)
        {
            add(key, Channel::Scale, *key.Scale);
        }
    }
    for (Track& track : _tracks)
    {
        // Stable, so keys at equal times keep their content order, which decides the value Sample
        // jumps to.
        std::stable_sort(track.Keys.begin(), track.Keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    _tracksBuilt = true;
}

} // namespace engine
