/*
 * Builds the game's assets, templates and scene in code, so that tests run the real components
 * without content files. The constructor makes the shared assets and a runtime with a single
 * scene; a test then adds levels and letters, adjusts the scene options and calls Load, which runs
 * BuildGameScene. Run and Frames advance time in fixed steps, while an event log attached before
 * any scene exists records what happens. Templates and assets are made first and referenced by the
 * scene, so options and letters must be in place before Load. TearDown unloads everything and then
 * checks that nothing stayed subscribed.
 */
#include "tests/game/GameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/RegisterPhysics2DTypes.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "game/level/Actions.h"
#include "game/level/LevelController.h"
#include "game/level/RegisterGameTypes.h"
#include "game/level/TestUI.h"
#include "game/targets/RagdollBodyPartListener.h"
#include "game/typing/CPIController.h"
#include "game/typing/CursorHandler.h"
#include "game/typing/GamePanel.h"
#include "game/typing/KeyboardHandler.h"
#include "game/typing/Letter.h"
#include "game/typing/LetterSpawnHandler.h"
#include "game/typing/TapToPlayTextHandler.h"
#include "tests/support/RunEndWarnings.h"

#include <algorithm>
#include <functional>

namespace game::test
{
namespace
{

// Colours are written to fields as a JSON array in the order r, g, b, a.
nlohmann::json ColorValue(engine::Color c)
{
    return nlohmann::json::array({c.r, c.g, c.b, c.a});
}

/// Calls a test's per-frame check as the very last step of each frame (no other runtime system
/// works at the end of a frame), so that Run can leave the frame loop itself to Runtime::RunFor.
class FrameWatch : public engine::RuntimeSystem
{
public:
    void EndFrame() override
    {
        // Empty outside Run and when Run got no check; calling an empty std::function would throw.
        if (EachFrame)
        {
            EachFrame();
        }
    }

    std::function<void()> EachFrame;
};

} // namespace

// The level data and level list are made in the initialiser list because they are held as
// references; the types are registered right after, before any template gets its components.
GameFixture::GameFixture()
    : _currentLevel(MakeAsset<CurrentLevelData>("CurrentLevel")), _levels(MakeAsset<LevelData>("Levels"))
{
    engine::RegisterCoreTypes();
    engine::RegisterPhysics2DTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    RegisterGameTypes();
    // Attached before the first load, so events raised while a scene starts are recorded too.
    _events.Attach();

    engine::Template& dot = MakeTemplate("Dot");
    dot.Store().CreateGameObject("Dot").AddComponent<engine::SpriteRenderer>();
    _dotTemplate = &dot;
    // Each clip's trigger equals its asset name. The ragdolls built later all share these two
    // clips.
    for (const char* trigger : {"dance_01", "dance_02"})
    {
        auto& clip = MakeAsset<engine::AnimationClip>(trigger);
        clip.SetTrigger(trigger);
        _danceClips.push_back(&clip);
    }
    // The probe is a letter of width 1 that tests use to hit a ragdoll. It is built directly and
    // not through MakeLetter, which keeps it out of _letters and so out of the default spawner
    // list.
    LetterData& probe = MakeAsset<LetterData>("Probe");
    _probeTemplate = &MakeTemplate("Probe");
    BuildLetterTemplate(*_probeTemplate, probe, 1, {});
    // Data and template refer to each other, so the data must exist before the template is built,
    // and this second link can only be set afterwards.
    probe.LetterTemplate = engine::Ref<engine::Template>(_probeTemplate);

    _runtime = std::make_unique<engine::Runtime>();
    // The callback runs at load time, not here. Changes a test makes to _scene after construction
    // therefore still count, and a reload builds the scene again from the options as they are
    // then.
    _runtime->SetBuildList({{"Game", [this](engine::Scene&) { BuildGameScene(); }}});
}

void GameFixture::TearDown()
{
    // The recorder leaves the hubs first: whatever else is subscribed when the run ends was left behind.
    _events.Detach();
    // Destroying the runtime unloads the scene, so objects get their chance to unsubscribe and
    // clear the instance before the checks below look.
    _runtime.reset();
    EXPECT_EQ(LevelSystem::Instance(), nullptr);
    EXPECT_EQ(testing_support::LeftSubscribed(_log), std::vector<std::string>{})
        << "hub events still subscribed after the unload";
    // An error logged at any point fails the test, even if its own checks passed, unless the test
    // has declared errors as expected.
    if (!_allowLogErrors)
    {
        for (const auto& line : _log.Lines())
        {
            EXPECT_NE(line.Level, engine::LogLevel::Error) << line.Text;
        }
    }
}

// Templates are held by unique_ptr, so a returned reference stays valid when later calls make the
// vector grow.
engine::Template& GameFixture::MakeTemplate(std::string name)
{
    _templates.push_back(std::make_unique<engine::Template>(std::move(name)));
    return *_templates.back();
}

// May be called more than once with different layouts: names go on from the current length of the
// list, so two levels followed by one more become Level0, Level1 and Level2.
void GameFixture::AddLevels(int count, const LevelLayout& layout)
{
    for (int i = 0; i < count; ++i)
    {
        std::string name = "Level" + std::to_string(_levels.Count());
        engine::Template& level = MakeTemplate(name);
        engine::Scene& store = level.Store();
        engine::GameObject& root = store.CreateGameObject(name);
        engine::GameObject& typePoint = store.CreateGameObject("TypePoint", &root.GetTransform());
        typePoint.GetTransform().SetLocalPosition(layout.TypePoint);
        engine::GameObject& dots = store.CreateGameObject("Dots", &root.GetTransform());

        auto& controller = root.AddComponent<LevelController>();
        // The component's own fields are filled by name, the way authored content would; the names
        // must match the registered ones.
        _fields.SetRef(controller, "_typePosition", &typePoint.GetTransform());
        auto& textArea = root.AddComponent<TextAreaHandler>();
        _fields.SetRef(textArea, "_dotTemplate", _dotTemplate);
        _fields.SetRef(textArea, "_dotParent", &dots.GetTransform());
        _fields.Set(textArea, "_letterAmount", layout.Dots);
        _fields.Set(textArea, "_letterSpacing", layout.Spacing);
        _fields.Set(textArea, "_dotStartColor", ColorValue(DotStartColor));
        _fields.Set(textArea, "_dotInactiveColor", ColorValue(DotInactiveColor));
        for (int r = 0; r < layout.Ragdolls; ++r)
        {
            // Ragdolls stand 4 units apart at x = 0, 4, 8. Their trigger zones are 2 wide, so
            // neighbours keep a gap of 2 and one hit cannot touch two of them.
            PlaceRagdoll(level, &root.GetTransform(), {.Position = {4.0f * static_cast<float>(r), 0.0f, 0.0f}});
        }
        _levels.LevelControllers.emplace_back(level);
    }
}

// With no parent the ragdoll becomes the root of its own template, for tests that want one outside
// a level.
engine::Template& GameFixture::MakeRagdollTemplate(const RagdollLayout& layout)
{
    engine::Template& ragdoll = MakeTemplate("Ragdoll");
    PlaceRagdoll(ragdoll, nullptr, layout);
    return ragdoll;
}

// Builds the whole ragdoll hierarchy inside the owner's store, either under a level's root or as a
// root itself. The objective comes last because its fields point at the particle system and sprite
// made before it.
void GameFixture::PlaceRagdoll(engine::Template& owner, engine::Transform* parent, const RagdollLayout& layout)
{
    engine::Scene& store = owner.Store();
    engine::GameObject& root = store.CreateGameObject("Ragdoll", parent);
    root.GetTransform().SetLocalPosition(layout.Position);
    auto& zone = root.AddComponent<engine::BoxCollider2D>();
    // The zone only reports contacts and does not push letters away.
    zone.SetIsTrigger(true);
    zone.SetSize({2.0f, 2.0f});
    auto& animator = root.AddComponent<engine::Animator>();
    _fields.SetRefs(animator, "_clips", {_danceClips.begin(), _danceClips.end()});

    auto& sprite = store.CreateGameObject("Sprite", &root.GetTransform()).AddComponent<engine::SpriteRenderer>();
    auto& explosion = store.CreateGameObject("Explode", &root.GetTransform()).AddComponent<engine::ParticleSystem>();
    for (float side : {-0.5f, 0.5f})
    {
        engine::GameObject& part = store.CreateGameObject(side < 0 ? "PartL" : "PartR", &root.GetTransform());
        part.GetTransform().SetLocalPosition({side, 0.5f, 0.0f});
        // Kinematic parts ignore gravity and forces, so they hold their place until something
        // changes the body type.
        part.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        part.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
        part.AddComponent<RagdollBodyPartListener>();
    }

    auto& ragdoll = root.AddComponent<RagdollObjective>();
    _fields.SetRef(ragdoll, "_explodeParticle", &explosion);
    _fields.Set(ragdoll, "_explodePower", layout.ExplodePower);
    nlohmann::json colors = nlohmann::json::array();
    for (engine::Color c : layout.Colors)
    {
        colors.push_back(ColorValue(c));
    }
    _fields.Set(ragdoll, "_ragdollColors", colors);
    _fields.SetRef(ragdoll, "_ragdollSprite", &sprite);
    _fields.SetRef(ragdoll, "_currentLevel", &_currentLevel);
}

// Makes the data and its template as a linked pair. Each letter also joins _letters, the list the
// spawner uses unless the scene options name their own.
LetterData& GameFixture::MakeLetter(int key, int width, const LetterShape& shape)
{
    std::string name = "Letter_" + std::to_string(key);
    LetterData& data = MakeAsset<LetterData>(name);
    data.Key = key;
    data.LetterSpace = width;
    // Only a path is stored under this field; the key keeps it different for each letter.
    _fields.Set(data, "_letterSprite", "letters/" + std::to_string(key) + ".png");
    engine::Template& shapeTemplate = MakeTemplate(name);
    BuildLetterTemplate(shapeTemplate, data, width, shape);
    data.LetterTemplate = engine::Ref<engine::Template>(shapeTemplate);
    _letters.push_back(&data);
    return data;
}

// The shape selects the variants: a body on the root or none, a collider on the root or deeper,
// and any number of loose pieces.
engine::GameObject& GameFixture::BuildLetterTemplate(engine::Template& tpl, LetterData& data, int width,
                                                     const LetterShape& shape)
{
    engine::Scene& store = tpl.Store();
    engine::GameObject& root = store.CreateGameObject(tpl.Name());
    auto& letter = root.AddComponent<Letter>();
    letter.LetterData = engine::Ref<LetterData>(data);
    if (shape.RootBody)
    {
        // The body starts out of the simulation, so the letter does not fall until it is switched
        // on.
        root.AddComponent<engine::Rigidbody2D>().SetSimulated(false);
    }
    engine::GameObject* holder = &root;
    // Depth 0 leaves the collider on the root. Depth 2 makes the chain root, Shape1, Shape2 and
    // puts it on Shape2, which exercises code that must search below the root.
    for (int depth = 1; depth <= shape.ColliderDepth; ++depth)
    {
        holder = &store.CreateGameObject("Shape" + std::to_string(depth), &holder->GetTransform());
    }
    // The box is 0.8 per unit of width: width 3 gives 2.4. A width of 0 counts as 1, since a box
    // without extent could not collide.
    holder->AddComponent<engine::BoxCollider2D>().SetSize({0.8f * static_cast<float>(std::max(width, 1)), 0.8f});

    std::vector<engine::Object*> pieces;
    for (int i = 0; i < shape.ChildBodies; ++i)
    {
        engine::GameObject& piece = store.CreateGameObject("Piece" + std::to_string(i), &root.GetTransform());
        // Pieces are 0.2 wide and 0.2 apart, so they line up edge to edge below the letter.
        piece.GetTransform().SetLocalPosition({0.2f * static_cast<float>(i), -0.5f, 0.0f});
        auto& body = piece.AddComponent<engine::Rigidbody2D>();
        body.SetSimulated(false);
        piece.AddComponent<engine::BoxCollider2D>().SetSize({0.2f, 0.2f});
        pieces.push_back(&body);
    }
    // Set even when there are no pieces; the list is then empty.
    _fields.SetRefs(letter, "_childrenRb", pieces);
    return root;
}

// Called by the runtime on every load of the scene. Each block depends on one option, so a test
// can leave out parts it does not need. References go only to objects made earlier in the same
// block or to assets owned by the fixture, which outlive the scene.
void GameFixture::BuildGameScene()
{
    ++_scenesBuilt;
    // Puts the load into the same list as the hub events, so tests can check what came before and
    // after it.
    _events.Add("SceneLoaded");
    using engine::GameObject;
    if (_scene.LevelSystem)
    {
        auto& levelSystem = GameObject::Create("LevelSystem").AddComponent<LevelSystem>();
        _fields.SetRef(levelSystem, "_currentLevelData", &_currentLevel);
        _fields.SetRef(levelSystem, "levelData", &_levels);
        _fields.Set(levelSystem, "_editModeToggle", _scene.EditModeToggle);
        _fields.Set(levelSystem, "_levelIndex", _scene.LevelIndex);
        _fields.Set(levelSystem, "_nextSceneDelay", _scene.NextSceneDelay);
        _fields.Set(levelSystem, "_levelTransitionDelay", _scene.LevelTransitionDelay);
        GameObject::Create("TestUI").AddComponent<TestUI>();
    }
    if (_scene.Cursor)
    {
        GameObject& cursor = GameObject::Create("Cursor");
        GameObject& visible = GameObject::Create("CursorTemplate", &cursor.GetTransform());
        _fields.SetRef(cursor.AddComponent<CursorHandler>(), "_cursorTemplate", &visible);
    }
    if (_scene.Keyboard)
    {
        // A separate object and not a child of the keyboard, so the hide position stays fixed
        // while the keyboard moves towards it.
        GameObject& hide = GameObject::Create("KeyboardHide");
        hide.GetTransform().SetPosition(KeyboardHidePosition);
        GameObject& keyboard = GameObject::Create("Keyboard");
        keyboard.GetTransform().SetPosition(KeyboardShownPosition);
        GameObject& goKey = GameObject::Create("GoKey", &keyboard.GetTransform());
        // Local position: the key sits one unit to the right of the keyboard and travels with it.
        goKey.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
        auto& handler = keyboard.AddComponent<KeyboardHandler>();
        _fields.SetRef(handler, "_hideTransform", &hide.GetTransform());
        _fields.SetRef(handler, "_currentLevelData", &_currentLevel);
        _fields.SetRef(handler, "_goKey", &goKey.GetTransform());
    }
    if (_scene.Panel)
    {
        GameObject::Create("GamePanel").AddComponent<GamePanel>();
    }
    if (_scene.Label)
    {
        GameObject& label = GameObject::CreateWith<engine::RectTransform>("TapToPlay");
        auto& text = label.AddComponent<engine::Text>();
        text.SetText("Tap to play");
        // The authored state is set before the handler is added, so the handler finds the text on
        // or off as the test asked.
        text.SetEnabled(_scene.LabelAuthoredOn);
        label.AddComponent<TapToPlayTextHandler>();
    }
    if (_scene.Spawner)
    {
        // An empty option means every letter made through MakeLetter so far, in the order they
        // were made.
        const auto& letters = _scene.SpawnerLetters.empty() ? _letters : _scene.SpawnerLetters;
        _fields.SetRefs(GameObject::Create("Letters").AddComponent<LetterSpawnHandler>(), "_lettersData",
                        {letters.begin(), letters.end()});
    }
    if (!_scene.ScriptLetters.empty())
    {
        _fields.SetRefs(GameObject::Create("Script").AddComponent<CPIController>(), "_letterData",
                        {_scene.ScriptLetters.begin(), _scene.ScriptLetters.end()});
    }
}

void GameFixture::Load(ESceneLoadType kind)
{
    // Static state that outlives a scene; it is set before the load so that the new scene starts
    // with the requested kind.
    PersistentLevelController::ESceneLoadType = kind;
    _runtime->LoadSceneNow(0);
}

// The check runs at the end of every frame of this call. It is cleared afterwards because it often
// refers to locals of the test, which later frames must not touch.
void GameFixture::Run(float seconds, const std::function<void()>& eachFrame)
{
    auto& watch = _runtime->System<FrameWatch>();
    watch.EachFrame = eachFrame;
    _runtime->RunFor(seconds, FrameTime);
    watch.EachFrame = nullptr;
}

void GameFixture::Frames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        _runtime->Frame(FrameTime);
    }
}

// Returns null both without a level system and before a level is in place, so callers can poll it
// during a transition.
TextAreaHandler* GameFixture::TextArea() const
{
    LevelSystem* levels = Levels();
    if (levels == nullptr || levels->CurrentLevelController() == nullptr)
    {
        return nullptr;
    }
    return levels->CurrentLevelController()->GetComponent<TextAreaHandler>();
}

std::string GameFixture::CurrentLevelName() const
{
    LevelSystem* levels = Levels();
    if (levels == nullptr || levels->CurrentLevelController() == nullptr)
    {
        return {};
    }
    std::string name = levels->CurrentLevelController()->GetGameObject().Name();
    // A copy is named after its template with a suffix.
    constexpr std::string_view suffix = "(Clone)";
    // A level made from the template Level1 is called "Level1(Clone)"; the 7 characters of the
    // suffix are cut and "Level1" is returned. No current level gives an empty string.
    if (name.ends_with(suffix))
    {
        name.resize(name.size() - suffix.size());
    }
    return name;
}

// Reads the stored value and not the level system's own state; MissingSave means that nothing has
// been saved.
int GameFixture::SavedLevel() const
{
    return engine::PreferenceStore::GetInt(LevelSystem::LEVEL_NUMBER, MissingSave);
}

// Invokes a registered method by name, looked up by the object's actual type and not by the static
// type Object.
void GameFixture::Call(engine::Object& target, std::string_view method)
{
    const engine::TypeInfo* type = engine::TypeRegistry::Find(typeid(target));
    const auto* call = type != nullptr ? type->FindMethod(method) : nullptr;
    // A failed ASSERT leaves only this function: the test is marked as failed, but its body goes
    // on after the call.
    ASSERT_NE(call, nullptr) << "no method '" << method << "' on " << engine::TypeRegistry::NameOf(typeid(target));
    (*call)(target);
}

Letter& GameFixture::ProbeLetter()
{
    // Made on first use and kept. The reference turns empty when a scene unload destroys the
    // letter, so the next call makes a new one.
    if (!_probe)
    {
        engine::InstantiateOptions far;
        // Far from the level, so the probe's own collider does not set off any trigger by
        // accident.
        far.Position = engine::Vector3{100.0f, 100.0f, 0.0f};
        _probe = engine::Ref<Letter>(engine::Instantiate(*_probeTemplate, far).GetComponent<Letter>());
    }
    return *_probe;
}

// Calls the trigger handler directly instead of moving a letter through the physics, so the hit
// happens at once. It needs the collider on the letter's own object, where a collider depth of 0
// puts it.
void GameFixture::KnockOut(RagdollObjective& ragdoll)
{
    ragdoll.OnTriggerEnter2D(*ProbeLetter().GetComponent<engine::Collider2D>());
}

} // namespace game::test
