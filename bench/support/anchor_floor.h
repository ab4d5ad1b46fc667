// The anchor workload in Bullet alone, as a program without our engine would hold it: the same
// 61 objects in the Bullet world (each active figure's walls as one still compound of hulls,
// its other parts as another that is touched without a push, and the ball held down onto the
// top figure's wall as a press holds it) and the same 100 flying parts that meet nothing,
// integrated with gravity by Bullet's own integrator into plain arrays; stepped by the same
// 1/60 s. Its step is the floor the engine's frame is held against.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "support/part_road.h"

class AnchorFloor {
 public:
  static constexpr int kFlyingParts = 100;

  AnchorFloor() {
    world_.setGravity(btVector3(0, 0, 0));
    std::vector<btVector3> points;
    for (const Vec3& p : PartPoints()) points.emplace_back(p.x, p.y, p.z);
    for (int k = 0; k < kActiveFigures; ++k) {
      auto hull = std::make_unique<btConvexHullShape>(&points[0].x(), int(points.size()),
                                                      int(sizeof(btVector3)));
      hull->setLocalScaling(btVector3(FigureSize(k), 1, FigureSize(k)));
      const btTransform figure(btQuaternion(btVector3(0, 1, 0), glm::radians(7.0f * float(k))),
                               btVector3(0, -0.28f * float(k), 0));
      for (const bool walls : {true, false}) {
        auto compound = std::make_unique<btCompoundShape>(false, kPartsPerFigure);
        for (int p = 0; p < kPartsPerFigure; ++p)
          if ((p % 3 == 0) == walls)
            compound->addChildShape(
                btTransform(btQuaternion(btVector3(0, 1, 0), glm::radians(36.0f * float(p)))),
                hull.get());
        btRigidBody* part = Add(0, compound.get(), figure);
        if (!walls)
          part->setCollisionFlags(part->getCollisionFlags() |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        shapes_.push_back(std::move(compound));
      }
      shapes_.push_back(std::move(hull));
    }
    shapes_.push_back(std::make_unique<btSphereShape>(0.2f));
    ball_ = Add(1, shapes_.back().get(),
                btTransform(btQuaternion::getIdentity(), btVector3(0, 0.25f, 1)));
    ball_->setLinearFactor(btVector3(0, 1, 0));
    ball_->setAngularFactor(0);
    ball_->forceActivationState(DISABLE_DEACTIVATION);
    ball_->setCcdMotionThreshold(0.2f);
    ball_->setCcdSweptSphereRadius(0.16f);
    for (int i = 0; i < kFlyingParts; ++i) {
      pieces_.push_back(
          {btTransform(btQuaternion::getIdentity(),
                       btVector3(std::sin(float(i)), -0.1f * float(i), std::cos(float(i)))),
           btVector3(i % 2 ? 8.0f : -8.0f, 8, 8),
           btVector3(float(i % 7), float(i % 5), float(i % 3))});
    }
  }
  ~AnchorFloor() {
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
  }

  /// One step with the ball held down, as a press holds it.
  void Step(float dt) {
    ball_->setLinearVelocity(btVector3(0, -6, 0));
    world_.stepSimulation(dt, 0, dt);
    const btVector3 gravity(0, -9.81f * dt, 0);
    for (Piece& p : pieces_) {
      p.velocity += gravity;
      btTransform next;
      btTransformUtil::integrateTransform(p.pose, p.velocity, p.spin, dt, next);
      p.pose = next;
    }
  }
  size_t objects() const { return size_t(world_.getNumCollisionObjects()); }
  size_t flyingParts() const { return pieces_.size(); }
  /// Pairs whose contact manifold holds a point after the last step.
  size_t touchingPairs() {
    size_t n = 0;
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i)
      n += dispatcher_.getManifoldByIndexInternal(i)->getNumContacts() > 0;
    return n;
  }

 private:
  struct Piece {
    btTransform pose;
    btVector3 velocity, spin;
  };

  btRigidBody* Add(float mass, btCollisionShape* shape, const btTransform& pose) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = pose;
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    world_.addRigidBody(bodies_.back().get());
    return bodies_.back().get();
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<Piece> pieces_;
  btRigidBody* ball_ = nullptr;
};
