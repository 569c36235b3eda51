#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/ShapeFrame2D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine
{

class Physics2DWorld;
class Rigidbody2D;
template <class T> class TypeBuilder;

/// One convex piece of a collider, in the frame of the body that carries it.
struct ColliderShape2D
{
    enum class Kind
    {
        Circle,  // Radius about Center
        Box,     // HalfSize about Center, turned by Angle (radians)
        Polygon, // convex, 3 to MaxPoints Points
    };
    /// The most points of one polygon piece: Box2D's limit, so larger polygons are split.
    static constexpr std::size_t MaxPoints = 8;
    Kind Type = Kind::Polygon;
    std::vector<Vector2> Points;
    Vector2 Center;
    float Radius = 0.0f;
    Vector2 HalfSize;
    float Angle = 0.0f;
};

/// The base of the 2D colliders: a shape with material values that becomes fixtures of the
/// nearest enabled Rigidbody2D on its object or above it, or of a static body of its own when
/// there is none. Colliders of one body form one compound body and never touch each other.
///
/// A disabled collider (Component::SetEnabled(false), or an inactive object) has no fixtures:
/// nothing touches it and it reports no contacts. The shape follows the transform's world
/// scale; fixtures are rebuilt before the next step when the scale, the placement relative to
/// the body or a shape field changes. Contacts are reported to the components of the
/// collider's own object (OnTriggerEnter2D / OnCollisionEnter2D and their Exit forms), after
/// the step: every enter is followed by one exit, and a contact whose other collider was
/// destroyed ends without hooks (see ContactDispatcher).
///
/// Which colliders may touch at all is filtered by collision categories: a collider belongs
/// to the categories of its CategoryBits and meets those of its MaskBits. Two colliders touch
/// (or, for a trigger, overlap) only when each one's mask holds a category of the other,
/// unless they share a group: a shared positive GroupIndex always touches, a shared negative
/// one never. Filtered pairs report no contacts; a change of the filter ends or starts the
/// contacts it concerns at the next step.
class Collider2D : public Component
{
public:
    /// A trigger reports overlaps but has no collision response.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    /// The shape's centre in the collider's local space (scaled with it).
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    /// Mass per square metre; the body's mass is the sum over its colliders.
    float Density() const { return _density; }
    void SetDensity(float density);
    /// Friction coefficient, 0.4 at first; two colliders combine as the root of the product.
    float Friction() const { return _friction; }
    void SetFriction(float friction);
    /// Restitution, 0 (no bounce) to 1.
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);
    /// The categories it belongs to, one bit each; 0x0001 at first.
    std::uint16_t CategoryBits() const { return _categoryBits; }
    void SetCategoryBits(std::uint16_t bits);
    /// The categories it touches; 0xFFFF (all) at first.
    std::uint16_t MaskBits() const { return _maskBits; }
    void SetMaskBits(std::uint16_t bits);
    /// 0 (no group) at first: the categories decide.
    std::int16_t GroupIndex() const { return _groupIndex; }
    void SetGroupIndex(std::int16_t group);

    /// The body this collider belongs to, or null when it rests on a static body of its own
    /// (also while it is disabled or outside a running scene).
    Rigidbody2D* AttachedRigidbody() const;

    static void Describe(TypeBuilder<Collider2D>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Appends this collider's convex pieces, with its local points mapped by `frame` into the
    /// carrying body's frame. Pieces too small for the solver are dropped by the caller.
    virtual void BuildShapes(const Affine2D& frame, std::vector<ColliderShape2D>& out) const = 0;
    /// Asks for new fixtures before the next step, after a field of the shape changed.
    void MarkShapeChanged();

private:
    friend class Physics2DWorld;
    friend class Rigidbody2D;
    friend class ContactDispatcher;

    /// The Box2D body carrying the fixtures: the Rigidbody2D's, or the collider's own static one.
    b2Body* Carrier() const;
    const Transform& CarrierTransform() const;
    /// Joins `body` (or a new static body of its own when null) and builds the fixtures.
    void Attach(Rigidbody2D* body);
    /// Leaves its body: fixtures destroyed, own static body destroyed.
    void Detach();
    void CreateFixtures();
    /// Gives the current fixtures the filter fields and wakes what they may now touch or leave.
    void ApplyFilter();
    /// Destroys the fixtures, waking what touched them and keeping the body's mass.
    void DestroyFixtures();
    /// Destroys the fixtures and nothing else: for a carrier that goes away right after and
    /// has already woken what touched it.
    void DropFixtures();
    /// After the transform moved: places the own static body, and rebuilds the fixtures when
    /// the scale or the placement relative to the body changed.
    void Refresh();
    /// Records whether it sits on its body's own object; the world watches the others' transforms.
    void SetOnBodyObject(bool onBodyObject);
    static bool UsablePolygon(const std::vector<Vector2>& points);

    bool _isTrigger = false;
    Vector2 _offset;
    float _density = 1.0f;
    float _friction = 0.4f;
    float _bounciness = 0.0f;
    std::uint16_t _categoryBits = 0x0001;
    std::uint16_t _maskBits = 0xFFFF;
    std::int16_t _groupIndex = 0;

    Physics2DWorld* _world = nullptr;      // set while registered with a world
    const Transform* _transform = nullptr; // its object's, kept for the per-step loops
    Rigidbody2D* _body = nullptr;
    b2Body* _ownBody = nullptr;
    std::vector<b2Fixture*> _fixtures;
    Affine2D _frame;                        // the map the current fixtures were built with
    std::uint64_t _seenVersion = 0;         // transform version when the fixtures were last checked
    bool _onBodyObject = false;             // on the same object as its Rigidbody2D: moves only with it
    bool _queued = false;                   // waiting in the world for (re)attachment
    std::size_t _index = 0;                 // position in the world's collider list
    std::size_t _watchedIndex = NotWatched; // position in the world's list of watched colliders
    static constexpr std::size_t NotWatched = SIZE_MAX;
};

} // namespace engine
