#pragma once
// Identity of engine objects and the weak references that read empty after destruction.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/misuse.h"

namespace engine {

// A generation-checked slot: a handle whose generation no longer matches reads as dead.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const Handle&) const = default;
};

class Object {
  public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    bool alive() const;

    static bool IsAlive(Handle handle);
    static Object* Resolve(Handle handle);

  protected:
    Object();
    // A copy is a new object with a handle of its own.
    Object(const Object&);
    // Makes every Ref to this object read empty; memory may live on a little longer.
    void Unregister();

  private:
    Handle handle_;
};

// While an object tree is copied, Refs copied inside it are redirected to the copies.
class CloneContext {
  public:
    using Apply = void (*)(void* ref, Object* target);
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static CloneContext* Current();
    void Map(const Object& source, Object& copy);
    void Defer(void* ref, Handle source, Apply apply);
    // Points every deferred Ref whose target was copied at the copy.
    void Resolve();

  private:
    struct Fixup {
        void* ref;
        Handle source;
        Apply apply;
    };
    std::vector<std::pair<Handle, Object*>> map_;
    std::vector<Fixup> fixups_;
    CloneContext* previous_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), handle_(target ? target->handle() : Handle{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    Ref(const Ref& other) : ptr_(other.ptr_), handle_(other.handle_) {
        if (handle_)
            if (auto* context = CloneContext::Current())
                context->Defer(this, handle_, &Ref::Redirect);
    }
    Ref& operator=(const Ref& other) = default;
    Ref& operator=(T* target) { return *this = Ref(target); }

    T* get() const { return ptr_ && Object::IsAlive(handle_) ? ptr_ : nullptr; }
    // Reaching through an empty Ref is a programming error: check it first.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void Reset() { *this = Ref(); }

  private:
    T* Checked() const {
        T* target = get();
        if (!target) ReportMisuse("an empty or stale Ref was dereferenced");
        return target;
    }
    static void Redirect(void* ref, Object* target) {
        if (auto* typed = dynamic_cast<T*>(target)) *static_cast<Ref*>(ref) = Ref(typed);
    }

    T* ptr_ = nullptr;
    Handle handle_;
};

}  // namespace engine
