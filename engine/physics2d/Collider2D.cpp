/*
 * Keeps a collider's Box2D fixtures in step with its settings, its transform and the body that
 * carries it. Shape and material setters store a value and queue the collider with the physics
 * world, whereas filter setters write to the live fixtures at once. Attach picks the carrier,
 * either a Rigidbody2D or a static body made for this collider alone, then records the frame
 * between the two transforms and builds fixtures from it. Refresh rebuilds them once that frame
 * has drifted, and Detach undoes Attach.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/FilterFieldCodec.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Pose2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// Box2D merges polygon points closer than half its slop and asserts on what is left of a
// polygon without area, so such pieces (a letter scaled to nothing) get no fixture.
constexpr float MinPointDistance = b2_linearSlop;
constexpr float MinArea = b2_linearSlop * b2_linearSlop;
constexpr float MinRadius = b2_linearSlop;

// CreateFixtures copies the points into an array of MaxPoints and hands it to b2PolygonShape::Set,
// so the two limits have to agree.
static_assert(ColliderShape2D::MaxPoints == b2_maxPolygonVertices, "polygon pieces must fit Box2D's limit");
} // namespace

void Collider2D::Describe(TypeBuilder<Collider2D>& type)
{
    type.Property("isTrigger", &Collider2D::IsTrigger, &Collider2D::SetIsTrigger)
        .Property("offset", &Collider2D::Offset, &Collider2D::SetOffset)
        .Property("density", &Collider2D::Density, &Collider2D::SetDensity)
        .Property("friction", &Collider2D::Friction, &Collider2D::SetFriction)
        .Property("bounciness", &Collider2D::Bounciness, &Collider2D::SetBounciness)
        .Property("categoryBits", &Collider2D::CategoryBits, &Collider2D::SetCategoryBits)
        .Property("maskBits", &Collider2D::MaskBits, &Collider2D::SetMaskBits)
        .Property("groupIndex", &Collider2D::GroupIndex, &Collider2D::SetGroupIndex);
}

void Collider2D::SetIsTrigger(bool isTrigger)
{
    _isTrigger = isTrigger;
    MarkShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset)
{
    _offset = offset;
    MarkShapeChanged();
}

void Collider2D::SetDensity(float density)
{
    _density = density;
    MarkShapeChanged();
}

void Collider2D::SetFriction(float friction)
{
    _friction = friction;
    MarkShapeChanged();
}

void Collider2D::SetBounciness(float bounciness)
{
    _bounciness = bounciness;
    MarkShapeChanged();
}

void Collider2D::SetCategoryBits(std::uint16_t bits)
{
    _categoryBits = bits;
    ApplyFilter();
}

void Collider2D::SetMaskBits(std::uint16_t bits)
{
    _maskBits = bits;
    ApplyFilter();
}

void Collider2D::SetGroupIndex(std::int16_t group)
{
    _groupIndex = group;
    ApplyFilter();
}

// Box2D can change the filter of an existing fixture, so no rebuild is needed. A collider without
// fixtures has nothing to update, since CreateFixtures reads the same three fields when it builds.
void Collider2D::ApplyFilter()
{
    if (_fixtures.empty())
    {
        return;
    }
    b2Filter filter;
    filter.categoryBits = _categoryBits;
    filter.maskBits = _maskBits;
    filter.groupIndex = _groupIndex;
    for (b2Fixture* fixture : _fixtures)
    {
        fixture->SetFilterData(filter);
    }
    // A body resting on a collider that no longer meets it must notice and fall.
    b2Body* carrier = Carrier();
    WakeTouching(*carrier);
    carrier->SetAwake(true);
}

// Has the world resolve pending work before _body is read, so this call can do more than a plain
// getter. Outside a world, _body is returned as it stands.
Rigidbody2D* Collider2D::AttachedRigidbody() const
{
    if (_world != nullptr)
    {
        _world->ResolvePending();
    }
    return _body;
}

void Collider2D::OnEnable()
{
    Runtime::Current()->System<Physics2DWorld>().AddCollider(*this);
}

void Collider2D::OnDisable()
{
    if (_world != nullptr)
    {
        _world->RemoveCollider(*this);
    }
}

// Without a world nothing is queued: the new value waits in its field until CreateFixtures reads
// it.
void Collider2D::MarkShapeChanged()
{
    if (_world != nullptr)
    {
        _world->QueueCollider(*this);
    }
}

b2Body* Collider2D::Carrier() const
{
    return _body != nullptr ? _body->_body : _ownBody;
}

const Transform& Collider2D::CarrierTransform() const
{
    return _body != nullptr ? _body->GetTransform() : GetTransform();
}

// Joins the collider to the given body, or to a static body of its own when body is null. The
// second case needs _world to be set already.
void Collider2D::Attach(Rigidbody2D* body)
{
    _body = body;
    SetOnBodyObject(body != nullptr && &body->GetGameObject() == &GetGameObject());
    if (body != nullptr)
    {
        body->_colliders.push_back(this);
    }
    else
    {
        Pose2D pose = Pose2D::Of(GetTransform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(pose.Position);
        def.angle = pose.Angle;
        _ownBody = _world->CreateNativeBody(def);
    }
    // _body has to be set before this point, because CarrierTransform chooses by it. A collider
    // without a body is measured against its own transform.
    _frame = ShapeFrame2D::Between(GetTransform(), CarrierTransform());
    CreateFixtures();
    _seenVersion = GetTransform().Version();
}

void Collider2D::Detach()
{
    // Fixtures go first: Carrier must still find the b2Body that owns them, which it cannot do
    // once _body is cleared or _ownBody destroyed.
    DestroyFixtures();
    if (_body != nullptr)
    {
        auto& list = _body->_colliders;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        _body = nullptr;
        SetOnBodyObject(false);
    }
    if (_ownBody != nullptr)
    {
        _world->Native().DestroyBody(_ownBody);
        _ownBody = nullptr;
    }
}

void Collider2D::CreateFixtures()
{
    b2Body* carrier = Carrier();
    std::vector<ColliderShape2D> shapes;
    BuildShapes(_frame, shapes);

    b2FixtureDef def;
    def.density = _density;
    def.friction = _friction;
    def.restitution = _bounciness;
    def.isSensor = _isTrigger;
    def.filter.categoryBits = _categoryBits;
    def.filter.maskBits = _maskBits;
    def.filter.groupIndex = _groupIndex;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    for (const ColliderShape2D& shape : shapes)
    {
        // CreateFixture clones the shape it is given, so def.shape may point at these locals even
        // though they last for one pass of the loop.
        b2CircleShape circle;
        b2PolygonShape polygon;
        switch (shape.Type)
        {
            case ColliderShape2D::Kind::Circle:
                if (shape.Radius < MinRadius)
                {
                    // Inside the switch, continue moves on to the next shape, so one piece that is
                    // too small does not stop the others from getting fixtures.
                    continue;
                }
                circle.m_p = ToB2(shape.Center);
                circle.m_radius = shape.Radius;
                def.shape = &circle;
                break;
            case ColliderShape2D::Kind::Box:
                if (shape.HalfSize.x * 2.0f < MinPointDistance || shape.HalfSize.y * 2.0f < MinPointDistance ||
                    shape.HalfSize.x * shape.HalfSize.y * 4.0f < MinArea)
                {
                    continue;
                }
                polygon.SetAsBox(shape.HalfSize.x, shape.HalfSize.y, ToB2(shape.Center), shape.Angle);
                def.shape = &polygon;
                break;
            case ColliderShape2D::Kind::Polygon:
            {
                if (!UsablePolygon(shape.Points))
                {
                    continue;
                }
                b2Vec2 points[ColliderShape2D::MaxPoints];
                for (std::size_t i = 0; i < shape.Points.size(); ++i)
                {
                    points[i] = ToB2(shape.Points[i]);
                }
                polygon.Set(points, static_cast<int32>(shape.Points.size()));
                def.shape = &polygon;
                break;
            }
        }
        _fixtures.push_back(carrier->CreateFixture(&def));
    }
    // Box2D recalculates a body's mass as fixtures with density come and go, so KeepMass runs once
    // the last one has been added.
    if (_body != nullptr)
    {
        _body->KeepMass();
    }
    carrier->SetAwake(true);
}

void Collider2D::DestroyFixtures()
{
    if (_fixtures.empty())
    {
        return;
    }
    b2Body* carrier = Carrier();
    // Bodies resting on these fixtures must notice that they are gone.
    WakeTouching(*carrier);
    carrier->SetAwake(true);
    // Waking has to come before this: destroying a fixture also destroys its contacts, and the
    // contact list is how WakeTouching finds the neighbours.
    DropFixtures();
    if (_body != nullptr)
    {
        _body->KeepMass();
    }
}

void Collider2D::DropFixtures()
{
    b2Body* carrier = Carrier();
    for (b2Fixture* fixture : _fixtures)
    {
        carrier->DestroyFixture(fixture);
    }
    // The pointers are dead once Box2D has destroyed the fixtures. ApplyFilter and DestroyFixtures
    // also take an empty list to mean that there is nothing to do.
    _fixtures.clear();
}

void Collider2D::Refresh()
{
    const Transform& transform = GetTransform();
    if (_ownBody != nullptr)
    {
        Pose2D pose = Pose2D::Of(transform);
        _ownBody->SetTransform(ToB2(pose.Position), pose.Angle);
        WakeTouching(*_ownBody);
    }
    Affine2D frame = ShapeFrame2D::Between(transform, CarrierTransform());
    // _frame changes only with a rebuild, so the comparison is with the frame the fixtures were
    // built from, and small drifts add up until they pass the tolerance. A child that merely moves
    // along with its body keeps its frame and its fixtures.
    if (!frame.NearlyEquals(_frame, ShapeFrame2D::Tolerance))
    {
        DestroyFixtures();
        _frame = frame;
        CreateFixtures();
    }
    _seenVersion = transform.Version();
}

void Collider2D::SetOnBodyObject(bool onBodyObject)
{
    _onBodyObject = onBodyObject;
    if (_world != nullptr)
    {
        _world->Watch(*this, !onBodyObject);
    }
}

bool Collider2D::UsablePolygon(const std::vector<Vector2>& points)
{
    std::size_t n = points.size();
    if (n < 3 || n > ColliderShape2D::MaxPoints)
    {
        return false;
    }
    // Sums the cross products of successive corners, wrapping from the last to the first. The
    // square (0, 0), (1, 0), (1, 1), (0, 1) gives 0 + 1 + 1 + 0 = 2, so its area is 1. Clockwise
    // corners give a negative sum, hence the fabs below.
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
    {
        const Vector2& a = points[i];
        const Vector2& b = points[(i + 1) % n];
        twiceArea += Vector2::Cross(a, b);
        for (std::size_t j = i + 1; j < n; ++j)
        {
            if (Vector2::Distance(a, points[j]) < MinPointDistance)
            {
                return false;
            }
        }
    }
    return std::fabs(twiceArea) * 0.5f >= MinArea;
}

} // namespace engine
