/*
 * Keeps an object's local position, rotation and scale, and works out its world matrix, inverse
 * and world rotation when they are asked for. Local setters go through LocalChanged, which marks
 * the caches of the object and its descendants stale; getters climb through the parents and refill
 * what they need. World setters first convert their argument into the parent's space, then store
 * it as a local value.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene.h"

Transform* Transform::parent() const {
  // The scene root and the template root are not objects of the game.
  GameObject* p = owner_->parent();
  // An object directly under a root gets null here, so its local values serve as its world values.
  return p && p->parent() ? p->transform() : nullptr;
}

void Transform::MarkDirty() {
  // Ancestors hold every cache a node holds, so below a node with neither a world matrix nor
  // a world rotation nothing is cached.
  if (dirty_ && !rotationValid_) return;
  // The version rises once per stale period: two moves with no matrix read between them count as
  // one.
  if (!dirty_) {
    dirty_ = true;
    ++version_;
  }
  inverseValid_ = rotationValid_ = false;
  for (size_t i = 0; i < owner_->childCount(); ++i) owner_->child(i)->transform()->MarkDirty();
}

void Transform::LocalChanged() {
  localDirty_ = true;
  ++localVersion_;
  MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  LocalChanged();
}
void Transform::SetLocalRotation(const Quat& q) {
  // mat4_cast expects a unit quaternion, and repeated turns would otherwise let rounding errors
  // build up.
  localRotation_ = glm::normalize(q);
  LocalChanged();
}
void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  LocalChanged();
}

const Mat4& Transform::localMatrix() const {
  if (localDirty_) {
    // Translate * rotate * scale: a point is scaled first, then turned, then moved.
    local_ = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
    local_ = glm::scale(local_, localScale_);
    localDirty_ = false;
  }
  return local_;
}

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    const Transform* p = parent();
    world_ = p ? p->localToWorld() * localMatrix() : localMatrix();
    dirty_ = false;
  }
  return world_;
}

const Mat4& Transform::worldToLocal() const {
  const Mat4& world = localToWorld();
  if (!inverseValid_) {
    worldInverse_ = glm::inverse(world);
    inverseValid_ = true;
  }
  return worldInverse_;
}

uint64_t Transform::worldVersion() const {
  return version_;
}

Vec3 Transform::position() const {
  return Vec3(localToWorld()[3]);
}

Quat Transform::rotation() const {
  if (!rotationValid_) {
    const Transform* p = parent();
    // Multiplied up the chain rather than taken from the world matrix, so scale cannot distort it.
    worldRotation_ = p ? p->rotation() * localRotation_ : localRotation_;
    rotationValid_ = true;
  }
  return worldRotation_;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* p = parent();
  // With an unrotated parent at x = 10 scaled by 2, world x = 14 is stored as local x = 2.
  SetLocalPosition(p ? Vec3(p->worldToLocal() * Vec4(world, 1)) : world);
}

void Transform::SetRotation(const Quat& world) {
  const Transform* p = parent();
  SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
  const Transform* p = parent();
  // Both fields are written before the single LocalChanged, so the subtree is walked once.
  localPosition_ = p ? Vec3(p->worldToLocal() * Vec4(position, 1)) : position;
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * rotation : rotation);
  LocalChanged();
}

Vec3 Transform::lossyScale() const {
  const Mat4& m = localToWorld();
  // Column lengths carry no sign, so a mirrored axis reads as positive.
  return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

void Transform::Rotate(const Vec3& axis, float degrees, bool world) {
  // Multiplying on the left turns about a world axis, on the right about the object's own.
  if (world)
    SetRotation(QuatAngleAxis(degrees, axis) * rotation());
  else
    SetLocalRotation(localRotation_ * QuatAngleAxis(degrees, axis));
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat turn = QuatAngleAxis(degrees, axis);
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(localToWorld() * Vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(worldToLocal() * Vec4(world, 1));
}

void Transform::CopyLocal(const Transform& other, bool sameParent) {
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  // MarkDirty is not called, so the target must have no cached world values on it or below it.
  ++localVersion_;
  // Made once for the template or the original, not again for each of its copies.
  local_ = other.localMatrix();
  localDirty_ = false;
  if (!sameParent) return;  // a fresh transform's world caches are empty already
  world_ = other.localToWorld();
  dirty_ = false;
  worldRotation_ = other.rotation();
  rotationValid_ = true;
  // The inverse is taken over if the source already has one; copying does not compute it.
  inverseValid_ = other.inverseValid_;
  if (inverseValid_) worldInverse_ = other.worldInverse_;
}
