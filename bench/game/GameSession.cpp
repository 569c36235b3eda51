/*
 * Runs one game at a time without a window and records what it logs. Reset builds the runtime that
 * LoadGame, Frame and Runtime dereference, so it must come before them, and again after End. A log
 * sink registered for the session's whole life fills the lines that benchmarks search.
 */
#include "GameSession.h"

#include "app/AppRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/level/LevelSystem.h"
#include "game/level/PersistentLevelController.h"

#include <algorithm>

namespace bench
{
GameSession::GameSession()
{
    app::RegisterAllTypes();
    engine::Application::SetPersistentDataPath(_dataFolder.Path());
    _sinkId = engine::Log::AddSink(
        [this](engine::LogLevel level, const std::string& text)
        {
            // Only the first error is kept, since later ones may merely follow from it; the line
            // still joins the others below.
            if (level == engine::LogLevel::Error && _firstError.empty())
            {
                _firstError = text;
            }
            _lines.push_back(text);
        });
}

GameSession::~GameSession()
{
    End();
    // The sink captures this, so it must go before the members it writes to; removing it after End
    // still records teardown lines.
    engine::Log::RemoveSink(_sinkId);
}

void GameSession::End()
{
    _runtime.reset();
    _content.reset();
}

void GameSession::Reset(int level, bool freshContent)
{
    // Assigning a new runtime without this would construct it while the old one still lived.
    _runtime.reset();
    if (freshContent)
    {
        _content.reset();
    }
    // As in the app: the runtime first, then the content that its scenes are built from.
    _runtime = std::make_unique<engine::Runtime>();
    if (!_content)
    {
        _content = std::make_unique<engine::ContentDatabase>(app::DefaultContentRoot());
    }
    app::AttachContent(*_runtime, *_content);
    engine::PreferenceStore::SetInt(game::LevelSystem::LEVEL_NUMBER, level);
    // The load type is held in memory across loads; a new process starts with a transition.
    game::PersistentLevelController::ESceneLoadType = game::ESceneLoadType::transition;
    // Last, so lines logged by teardown and set-up don't count towards the new run.
    ClearLog();
}

void GameSession::LoadGame()
{
    app::Options withLevel;
    withLevel.Level = 0;
    _runtime->LoadSceneNow(app::StartScene(withLevel, _runtime->SceneCount()));
}

void GameSession::Frame()
{
    _runtime->Frame(FrameSeconds);
}

int GameSession::LinesContaining(std::string_view text) const
{
    // Counts lines, not occurrences: a line holding the text twice adds one.
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
                                          [text](const std::string& line)
                                          { return line.find(text) != std::string::npos; }));
}

void GameSession::ClearLog()
{
    _lines.clear();
    _firstError.clear();
}

} // namespace bench
