#pragma once
// Components with an owner and a name. The owner frees what it owns; components are looked up
// by name and recognised by their class name, as the system's code does.

#include <QString>

#include <vector>

namespace platform::ui {

class Component {
  public:
    explicit Component(Component* owner);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    QString Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    Component* Owner() const { return owner_; }

    // The original platform's class name ("TSpeedButton", "TMenuItem"...), exact per class.
    virtual QString ClassName() const { return QStringLiteral("TComponent"); }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    // A component read through a const reference hands out what it owns read-only.
    Component* Components(int index) { return components_.at(static_cast<size_t>(index)); }
    const Component* Components(int index) const {
        return components_.at(static_cast<size_t>(index));
    }
    // An owned component by name (case-insensitive), or nullptr.
    Component* FindComponent(const QString& name);
    const Component* FindComponent(const QString& name) const;

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // Frees the component: runs its destruction notice (a form's OnDestroy) while the whole
    // object still lives, then deletes it. Prefer this to a plain delete.
    void Free();

    // Frees every owned component, last created first.
    void DestroyOwnedComponents();

  protected:
    // Runs before the destructor when freed through Free() or by the owner.
    virtual void BeforeDestruction() {}

  private:
    void RemoveOwned(Component* component);

    Component* owner_ = nullptr;
    QString name_;
    int tag_ = 0;
    std::vector<Component*> components_;
    bool destroying_ = false;
};

// Frees the component when the pointer goes (for std::unique_ptr<T, FreeDeleter>).
struct FreeDeleter {
    void operator()(Component* component) const {
        if (component) component->Free();
    }
};

}  // namespace platform::ui
