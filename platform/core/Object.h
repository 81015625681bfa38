// Object: the base of everything a handle (Ref<T>) can point at. Each object owns a
// small shared life block; handles keep the block, so they can tell when the object
// is gone without ever touching freed memory.
#pragma once

#include <memory>

namespace engine {

class Object;

struct LifeBlock {
  Object* object = nullptr;
};

class Object {
 public:
  Object() : life_(std::make_shared<LifeBlock>(LifeBlock{this})) {}
  virtual ~Object() { life_->object = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<LifeBlock>& Life() const { return life_; }
  // True once destruction has begun (handles already read as empty).
  bool IsDestroyed() const { return life_->object == nullptr; }

 protected:
  void ReleaseHandles() { life_->object = nullptr; }

 private:
  std::shared_ptr<LifeBlock> life_;
};

}  // namespace engine
