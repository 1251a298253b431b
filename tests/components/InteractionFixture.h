#pragma once

// The active-object and entity components registered over the component test support, with the event manager, a
// stand-in mouse, doubles of the rush blocker, the item factory and the cursor handler, and builders of objects:
// a zone entity with a rectangular hit body, its active object and callback component, and any behaviours.
#include "ComponentTestSupport.h"
#include "components/ActiveObjectComponents.h"
#include "components/CActiveObjectBehaviorComponent.h"
#include "components/CActiveObjectCallbackComponent.h"
#include "components/CActiveObjectComponent.h"
#include "components/CActiveObjectControllerComponent.h"
#include "components/CZoneEntityComponent.h"
#include "components/EntityComponents.h"
#include "components/IActiveObjectCallbackComponentNotify.h"
#include "components/IItem.h"
#include "components/IItemFactory.h"
#include "components/IItemVariant.h"
#include "components/IRushBlocker.h"
#include "core/CCustomEvent.h"
#include "core/CParamValue.h"
#include "core/CSystemEventManager.h"
#include "devices/CInputDevice.h"
#include "devices/CInputDeviceManager.h"
#include "gui/CCursorDispatcher.h"
#include "gui/CHand.h"
#include "gui/ICursorDispatchHandler.h"
#include "gui/xguiMessages.h"
#include "render/CHitBody.h"
#include "render/CHitBodyRectShape.h"
#include "render/hgexPrimitives.h"
#include "tests/gui/GuiFixture.h"
#include "tests/render/ParamValues.h"
#include "tests/support/LogCapture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace InteractionTest
{

using Log = std::vector<std::string>;

/// "name x,y" or "name x,y b" as the recorders write events.
inline std::string Event(const std::string& name, int32_t x, int32_t y, int32_t button = -1)
{
    std::string text = name + " " + std::to_string(x) + "," + std::to_string(y);
    if (button >= 0)
        text += " " + std::to_string(button);
    return text;
}

using StandInMouse = GuiTesting::FakeMouse;

class CountingRushBlocker : public IRushBlocker
{
  public:
    void RegisterClick() override
    {
        ++clicks;
    }
    int clicks = 0;
};

class CursorLog : public ICursorDispatchHandler
{
  public:
    void OnCursorDispatch(Name name) override
    {
        names.push_back(name.str());
    }
    Log names;
};

// Writes every callback event of one object to a log, prefixed with a label ("A enter 10,20").
class CallbackLog : public IActiveObjectCallbackComponentNotify
{
  public:
    CallbackLog(std::string label, Log& log) : m_label(std::move(label)), m_log(log)
    {
    }
    void OnMouseEnter(IActiveObjectComponent* object, int32_t x, int32_t y) override
    {
        Write("enter", object, x, y);
    }
    void OnMouseLeave(IActiveObjectComponent* object, int32_t x, int32_t y) override
    {
        Write("leave", object, x, y);
    }
    void OnFocusGain(IActiveObjectComponent* object) override
    {
        Write("focus", object, 0, 0);
    }
    void OnFocusLost(IActiveObjectComponent* object) override
    {
        Write("blur", object, 0, 0);
    }
    void OnMouseDown(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button) override
    {
        Write("down", object, x, y, button);
    }
    void OnMouseUp(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button) override
    {
        Write("up", object, x, y, button);
    }
    void OnMouseClick(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button) override
    {
        Write("click", object, x, y, button);
    }
    void OnDragStarted(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button) override
    {
        Write("drag", object, x, y, button);
    }
    void OnDragFinished(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button) override
    {
        Write("dragged", object, x, y, button);
    }
    void OnPicked(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button) override
    {
        Write("picked", object, x, y, button);
    }
    void OnDropped(IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button) override
    {
        Write("dropped", object, x, y, button);
    }

    std::vector<IActiveObjectComponent*> objects; ///< the object passed with each event

  private:
    void Write(const char* what, IActiveObjectComponent* object, int32_t x, int32_t y, int32_t button = -1)
    {
        objects.push_back(object);
        m_log.push_back(Event(m_label + " " + what, x, y, button));
    }

    std::string m_label;
    Log& m_log;
};

// A behaviour that writes what the controller hands it ("A move 10,20", "A button 1 down").
class ProbeBehavior : public CActiveObjectBehaviorComponent
{
  public:
    static const ComponentTypeId& StaticType()
    {
        static const ComponentTypeId id = ComponentTypeId::Child(ComponentTypes::Behavior(), "probe");
        return id;
    }
    ProbeBehavior(std::string label, Log& log) : m_label(std::move(label)), m_log(log)
    {
        InitType();
    }
    const ComponentTypeId& GetStaticType() const override
    {
        return StaticType();
    }
    void OnMouseEnter(int32_t x, int32_t y) override
    {
        m_log.push_back(Event(m_label + " b-enter", x, y));
    }
    void OnMouseLeave(int32_t x, int32_t y) override
    {
        m_log.push_back(Event(m_label + " b-leave", x, y));
    }
    void OnMouseMove(const SystemEvent& event) override
    {
        const MouseMoveInputEvent e = MouseMoveInputEvent::From(event);
        m_log.push_back(Event(m_label + " move", e.x, e.y));
    }
    void OnMouseButton(const SystemEvent& event) override
    {
        const MouseButtonInputEvent e = MouseButtonInputEvent::From(event);
        m_log.push_back(Event(m_label + (e.pressed ? " press" : " release"), e.x, e.y, e.button));
    }
    void OnKey(const SystemEvent& event) override
    {
        m_log.push_back(m_label + " key " + std::to_string(KeyInputEvent::From(event).key));
    }
    void OnEnabled() override
    {
    }
    void OnDisabled() override
    {
    }

  private:
    std::string m_label;
    Log& m_log;
};

// A variant with a hit body of its own and a view sprite name.
class TestVariant : public IItemVariant
{
  public:
    TestVariant(const char* sprite, float width, float height) : m_sprite(sprite), m_body(new CHitBody())
    {
        auto rect = std::make_unique<CHitBodyRectShape>();
        rect->SetSize(width, height);
        m_body->SetShape(std::move(rect));
    }
    ResourceName GetViewSpriteName() const override
    {
        return m_sprite;
    }
    CHitBody* GetHitBody() const override
    {
        return m_body.get();
    }

  private:
    ResourceName m_sprite;
    std::unique_ptr<CHitBody> m_body;
};

/// Counts the test items alive, to show that replaced items are deleted.
inline int& LiveItems()
{
    static int count = 0;
    return count;
}

// An item whose variants are "small" (10 x 10) and "large" (40 x 40); "auto" items select "small" on their own.
class TestItem : public IItem
{
  public:
    /// Told by every test item as it is deleted (while its variants and their bodies still exist).
    static std::function<void(const TestItem&)>& OnDestroy()
    {
        static std::function<void(const TestItem&)> hook;
        return hook;
    }

    explicit TestItem(Name id) : m_id(id)
    {
        ++LiveItems();
        m_variants[Name("small")] = std::make_unique<TestVariant>("small-sprite", 10, 10);
        m_variants[Name("large")] = std::make_unique<TestVariant>("large-sprite", 40, 40);
        if (id == Name("auto"))
            SetVariant(Name("small"));
    }
    ~TestItem() override
    {
        --LiveItems();
        if (OnDestroy())
            OnDestroy()(*this);
    }
    /// Whether `body` belongs to one of the item's variants.
    bool Owns(const CHitBody* body) const
    {
        for (const auto& [name, variant] : m_variants)
            if (variant->GetHitBody() == body)
                return true;
        return false;
    }
    Name GetId() const override
    {
        return m_id;
    }
    bool SetVariant(Name name) override
    {
        auto it = m_variants.find(name);
        if (it == m_variants.end())
            return false;
        m_variant = it->second.get();
        return true;
    }
    IItemVariant* GetVariant() const override
    {
        return m_variant;
    }

  private:
    Name m_id;
    std::map<Name, std::unique_ptr<TestVariant>> m_variants;
    TestVariant* m_variant = nullptr;
};

// Makes items of the ids "key", "coin" and "auto"; other ids have no prototype.
class TestItemFactory : public IItemFactory
{
  public:
    std::unique_ptr<IItem> CreateItem(Name id) override
    {
        ++created;
        if (id != Name("key") && id != Name("coin") && id != Name("auto"))
            return nullptr;
        return std::make_unique<TestItem>(id);
    }
    int created = 0;
};

// Parameter values: those of the render tests, and the two kinds they lack.
using TestParams::Int;
using TestParams::Map;
using TestParams::Word;
inline CParamValue StringValue(const char* text)
{
    CParamValue value;
    value.SetString(text);
    return value;
}
inline CParamValue BoolValue(bool b)
{
    CParamValue value;
    value.SetBool(b);
    return value;
}

/// A "hitbody" description: a rectangle covering (x0, y0)-(x1, y1) in the entity's frame.
inline ParamMap RectBody(float x0, float y0, float x1, float y1)
{
    const ParamMap proxy{{Name("shape"), Word("rect")}, {Name("extents"), TestParams::Vec(x1 - x0, y1 - y0)}};
    return ParamMap{{Name("proxy"), Map(proxy)},
                    {Name("transform"), TestParams::Place(EX::Transform((x0 + x1) / 2, (y0 + y1) / 2))}};
}

// An object as the scene objects build one: a zone entity (the root, named `name`) with its active object
// ("active") and callback component ("callback").
struct TestObjectTree
{
    boost::intrusive_ptr<CZoneEntityComponent> entity;
    boost::intrusive_ptr<CActiveObjectComponent> active;
    boost::intrusive_ptr<CActiveObjectCallbackComponent> callback;
};

class InteractionFixture : public ComponentTest::ComponentFixture
{
  protected:
    void SetUp() override
    {
        ComponentFixture::SetUp();
        ASSERT_TRUE(RegisterActiveObjectComponents());
        ASSERT_TRUE(RegisterEntityComponents());
        events = CSystemEventManager::Instance();
        mouse = new StandInMouse();
        mouse->current.x = mouse->current.y = -500; // away from every object: nothing is hovered at first
        CInputDeviceManager::Instance()->RegisterDevice(mouse);
        IRushBlocker::SetAccessor([this] { return &rushBlocker; });
        IItemFactory::SetAccessor([this] { return &itemFactory; });
        CCursorDispatcher::Instance()->SetHandler(&cursors);
        LiveItems() = 0;
    }
    void TearDown() override
    {
        TestItem::OnDestroy() = nullptr;
        while (!m_roots.empty())
            m_roots.pop_back();
        ComponentFixture::TearDown();
        hgexPrimitives::CPrimitiveManager::DestroyInstance();
        IRushBlocker::SetAccessor({});
        IItemFactory::SetAccessor({});
        CCursorDispatcher::DestroyInstance();
        CHand::DestroyInstance();
        CInputDeviceManager::DestroyInstance();
        CSystemEventManager::DestroyInstance();
    }

    /// Dropped, last first, before the managers go.
    template <class T> boost::intrusive_ptr<T> Keep(boost::intrusive_ptr<T> root)
    {
        m_roots.push_back(root);
        return root;
    }

    template <class T> static boost::intrusive_ptr<T> Create(const char* name, const ParamMap& params = {})
    {
        CComponentPtr made = name ? Factory().CreateNamedWithParams(T::StaticType().GetFull(), Name(name), params)
                                  : Factory().CreateWithParams(T::StaticType().GetFull(), params);
        return boost::intrusive_ptr<T>(dynamic_cast<T*>(made.get()));
    }

    /// The zone entity `name` hit on (x0, y0)-(x1, y1), with its active object (parameters `active`) and callback.
    TestObjectTree MakeObject(const char* name, const Box2<float>& rect, ParamMap active = {})
    {
        ParamMap entityParams;
        entityParams[Name("hitbody")] = Map(RectBody(rect.min.x, rect.min.y, rect.max.x, rect.max.y));
        TestObjectTree tree;
        tree.entity = Keep(Create<CZoneEntityComponent>(name, entityParams));
        tree.active = Create<CActiveObjectComponent>("active", active);
        tree.callback = Create<CActiveObjectCallbackComponent>("callback");
        EXPECT_TRUE(tree.active->Attach(tree.entity));
        EXPECT_TRUE(tree.callback->Attach(tree.entity));
        return tree;
    }

    /// A probe behaviour labelled `label` under the object's root.
    boost::intrusive_ptr<ProbeBehavior> AddProbe(const TestObjectTree& tree, const char* label)
    {
        boost::intrusive_ptr<ProbeBehavior> probe(new ProbeBehavior(label, log));
        EXPECT_TRUE(probe->Attach(tree.entity));
        return probe;
    }

    /// The controller, created through the factory (enabled at once).
    boost::intrusive_ptr<CActiveObjectControllerComponent> MakeController()
    {
        return Keep(Create<CActiveObjectControllerComponent>("controller"));
    }

    void Dispatch(SystemEvent event)
    {
        events->Dispatch(event);
    }
    /// The mouse goes to (x, y) and the move event is dispatched.
    void Move(int32_t x, int32_t y)
    {
        mouse->current.x = x;
        mouse->current.y = y;
        SystemEvent event;
        event.type = SystemEventType::MouseMove;
        event.w0 = x, event.w1 = y;
        Dispatch(event);
    }
    void Button(int32_t x, int32_t y, int32_t button, bool pressed)
    {
        mouse->current.x = x;
        mouse->current.y = y;
        SystemEvent event;
        event.type = SystemEventType::MouseButton;
        event.w0 = x, event.w1 = y, event.w2 = button, event.w3 = pressed ? 1 : 0;
        Dispatch(event);
    }
    void Key(int32_t key)
    {
        SystemEvent event;
        event.type = SystemEventType::Key;
        event.w0 = key, event.w1 = 1;
        Dispatch(event);
    }
    /// A GUI message without payload (19 the pointer entered the GUI, 20 it left it).
    template <class Message> void Gui()
    {
        CustomEventPtr message(new Message(xguiMessageHeader{}));
        Dispatch(*message->PrepareEvent());
    }
    /// The log so far, then forgets it.
    Log Take()
    {
        Log taken;
        taken.swap(log);
        return taken;
    }

    CSystemEventManager* events = nullptr;
    StandInMouse* mouse = nullptr; // owned by the device registry
    CountingRushBlocker rushBlocker;
    TestItemFactory itemFactory;
    CursorLog cursors;
    Log log;
    TestSupport::LogCapture captured;

  private:
    std::vector<CComponentPtr> m_roots;
};

} // namespace InteractionTest
