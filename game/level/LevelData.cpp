/*
 * Checks level templates for the parts needed to play and win. EveryLevelPlayable asks
 * MissingFromLevel about each template and logs the text it gets back, an empty one meaning
 * nothing is lacking.
 */
#include "game/level/LevelData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/targets/RagdollObjective.h"
#include "game/typing/TextAreaHandler.h"

namespace game
{

std::string LevelData::MissingFromLevel(const engine::Template& level)
{
    // Root() is taken only once a root is known to exist; a template without one lacks both parts.
    if (!level.HasRoot())
    {
        return "a typing row (a TextAreaHandler) and a target (a RagdollObjective)";
    }
    const engine::GameObject& root = level.Root();
    const bool typing = root.GetComponentInChildren<TextAreaHandler>(true) != nullptr;
    const bool target = root.GetComponentInChildren<RagdollObjective>(true) != nullptr;
    if (typing && target)
    {
        return "";
    }
    return typing   ? "a target (a RagdollObjective)"
           : target ? "a typing row (a TextAreaHandler)"
                    : "a typing row (a TextAreaHandler) and a target (a RagdollObjective)";
}

// The loop goes on after a failure, so one pass names every unplayable level by its zero-based
// index. An empty list counts as playable here; Describe has a separate requirement for that.
bool LevelData::EveryLevelPlayable() const
{
    bool playable = true;
    for (std::size_t i = 0; i < LevelControllers.size(); ++i)
    {
        const engine::Template* level = LevelControllers[i].Get();
        if (level == nullptr)
        {
            continue; // a missing template is reported by the reference itself
        }
        if (std::string missing = MissingFromLevel(*level); !missing.empty())
        {
            engine::Log::Error("Level template '" + level->Name() + "' (level " + std::to_string(i) +
                               ") cannot be played: it lacks " + missing);
            playable = false;
        }
    }
    return playable;
}

} // namespace game
