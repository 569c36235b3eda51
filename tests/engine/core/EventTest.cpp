/*
 * Runs a table of small scripts against an Event and compares the calls they cause, in order, with
 * an expected list. Each script gets a fresh event and two spies, whose handlers write to the
 * shared HookLog. A spy's DuringA hook lets a script change the subscriber list, or raise again,
 * while a raise is still under way. A separate test at the end checks what a raise writes to the
 * trace.
 */
#include "engine/core/Event.h"

#include "tests/engine/core/Recorder.h"

#include <gtest/gtest.h>

namespace engine::test
{
namespace
{

using Lines = std::vector<std::string>;

/// A receiver whose handlers record "<Name>:<Handler><value>"; DuringA runs inside A.
struct Spy
{
    std::string Name;
    std::function<void()> DuringA;

    // Logs before running DuringA, so lines from a nested raise follow this handler's own.
    void A(int v)
    {
        HookLog::Add(Name + ":A" + std::to_string(v));
        // Run a copy: the action may replace itself.
        if (auto during = DuringA)
        {
            during();
        }
    }
    void B(int v) { HookLog::Add(Name + ":B" + std::to_string(v)); }
    void C(int v) { HookLog::Add(Name + ":C" + std::to_string(v)); }
};

void Free(int v)
{
    HookLog::Add("free:" + std::to_string(v));
}

struct EventCase
{
    // Also serves as the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* Name;
    /// Subscribes, unsubscribes and raises on the event with two spies s and t.
    std::function<void(Event<int>&, Spy& s, Spy& t)> Act;
    Lines Expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const EventCase& c, std::ostream* os)
{
    *os << c.Name;
}

class EventTest : public ::testing::TestWithParam<EventCase>
{
protected:
    // The log outlives each test, so lines left by an earlier case would otherwise count in this
    // one.
    EventTest() { HookLog::Clear(); }
};

TEST_P(EventTest, CallsTheListAsItStoodWhenTheRaiseBegan)
{
    Event<int> event("OnTest");
    Spy s{"s", nullptr};
    Spy t{"t", nullptr};
    GetParam().Act(event, s, t);
    EXPECT_EQ(HookLog::Lines(), GetParam().Expected);
}

const EventCase Cases[] = {
    {"RaisingEmptyDoesNothing",
     [](Event<int>& e, Spy& s, Spy&)
     {
         // Covers both kinds of empty: never subscribed to, and emptied again.
         e.Raise(1);
         e.Subscribe(&s, &Spy::A);
         e.Unsubscribe(&s, &Spy::A);
         e.Raise(2);
         EXPECT_FALSE(e.HasSubscribers());
     },
     {}},
    {"CallsInSubscriptionOrderWithTheArgument",
     [](Event<int>& e, Spy& s, Spy& t)
     {
         // t goes first, so the expected order can come only from the order of subscribing.
         e.Subscribe(&t, &Spy::B);
         e.Subscribe(&s, &Spy::A);
         e.Subscribe(&Free);
         e.Raise(7);
     },
     {"t:B7", "s:A7", "free:7"}},
    {"SubscribedTwiceIsCalledTwiceAndOneUnsubscribeLeavesOne",
     [](Event<int>& e, Spy& s, Spy&)
     {
         e.Subscribe(&s, &Spy::A);
         e.Subscribe(&s, &Spy::A);
         e.Raise(1);
         e.Unsubscribe(&s, &Spy::A);
         e.Raise(2);
     },
     {"s:A1", "s:A1", "s:A2"}},
    {"UnsubscribeRemovesTheLastMatch",
     [](Event<int>& e, Spy& s, Spy&)
     {
         e.Subscribe(&s, &Spy::A);
         e.Subscribe(&s, &Spy::B);
         e.Subscribe(&s, &Spy::A);
         // The list A, B, A becomes A, B. Removing the first match instead would give "s:B1"
         // before "s:A1".
         e.Unsubscribe(&s, &Spy::A);
         e.Raise(1);
     },
     {"s:A1", "s:B1"}},
    {"UnsubscribeOfAnAbsentCallbackIsIgnored",
     [](Event<int>& e, Spy& s, Spy& t)
     {
         e.Unsubscribe(&s, &Spy::A);
         e.Subscribe(&s, &Spy::A);
         e.Unsubscribe(&s, &Spy::B); // same receiver, other method
         e.Unsubscribe(&t, &Spy::A); // same method, other receiver
         e.Unsubscribe(&Free);
         e.Raise(1);
     },
     {"s:A1"}},
    {"FreeFunctionsAndAdaptersAreIdentifiedByTheirKeys",
     [](Event<int>& e, Spy& s, Spy&)
     {
         // The key's address is the identity and its value is never read; static keeps that
         // address fixed. A lambda held in a std::function cannot be compared, so unsubscribing
         // needs such a key.
         static const char key = 0;
         e.Subscribe(&s, &key, [](int v) { HookLog::Add("adapter:" + std::to_string(v)); });
         e.Subscribe(&Free);
         e.Raise(1);
         e.Unsubscribe(&s, &key);
         e.Raise(2);
         e.Unsubscribe(&Free);
         e.Raise(3);
     },
     {"adapter:1", "free:1", "free:2"}},
    {"UnsubscribedDuringARaiseStillRunsInThatRaiseOnly",
     [](Event<int>& e, Spy& s, Spy& t)
     {
         // Runs in both raises; the second time t's B is already gone and the call is ignored.
         s.DuringA = [&e, &t] { e.Unsubscribe(&t, &Spy::B); };
         e.Subscribe(&s, &Spy::A);
         e.Subscribe(&t, &Spy::B);
         e.Raise(1);
         e.Raise(2);
     },
     {"s:A1", "t:B1", "s:A2"}},
    {"SubscribedDuringARaiseFirstRunsInTheNext",
     [](Event<int>& e, Spy& s, Spy& t)
     {
         s.DuringA = [&e, &t, &s]
         {
             e.Subscribe(&t, &Spy::C);
             // Keeps the second raise from subscribing C once more.
             s.DuringA = nullptr;
         };
         e.Subscribe(&s, &Spy::A);
         e.Raise(1);
         e.Raise(2);
     },
     {"s:A1", "s:A2", "t:C2"}},
    {"HandlerUnsubscribingItselfRunsToTheEndOfTheRaise",
     [](Event<int>& e, Spy& s, Spy& t)
     {
         s.DuringA = [&e, &s] { e.Unsubscribe(&s, &Spy::A); };
         e.Subscribe(&s, &Spy::A);
         e.Subscribe(&t, &Spy::B);
         e.Raise(1);
         e.Raise(2);
     },
     {"s:A1", "t:B1", "t:B2"}},
    {"ARaiseInsideARaiseSeesTheChangesMadeBeforeItAndTheOuterRaiseDoesNot",
     [](Event<int>& e, Spy& s, Spy& t)
     {
         s.DuringA = [&e, &t, &s]
         {
             // Must come before the inner raise, which calls A again and would otherwise recurse
             // without end. A runs a copy of this action, so the captures used below stay alive.
             s.DuringA = nullptr;
             e.Subscribe(&t, &Spy::C);
             // The inner raise walks A, B and C, giving A9, B9, C9. The outer one then resumes its
             // own list of A and B, so B1 follows and no C1.
             e.Raise(9);
         };
         e.Subscribe(&s, &Spy::A);
         e.Subscribe(&t, &Spy::B);
         e.Raise(1);
     },
     {"s:A1", "s:A9", "t:B9", "t:C9", "t:B1"}},
    {"ClearEmptiesTheList",
     [](Event<int>& e, Spy& s, Spy& t)
     {
         e.Subscribe(&s, &Spy::A);
         e.Subscribe(&t, &Spy::A);
         EXPECT_EQ(e.SubscriberCount(), 2u);
         e.Clear();
         e.Raise(1);
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Core, EventTest, ::testing::ValuesIn(Cases),
                         [](const auto& c) { return std::string(c.param.Name); });

// The trace hears a raise only when it calls someone, and then by the event's name.
TEST(EventTraceTest, RecordsRaisesWithSubscribersUnderTheEventName)
{
    Lines trace;
    // The writer holds a reference to the local trace, so it is taken out again before the test
    // ends.
    Trace::SetWriter([&trace](const std::string& line) { trace.push_back(line); });
    Event<int> event("OnScore");
    Spy s{"s", nullptr};
    // Nobody is subscribed yet, so this raise must leave no line; only the one with 5 is counted
    // below.
    event.Raise(1);
    event.Subscribe(&s, &Spy::B);
    event.Raise(5);
    Trace::SetWriter(nullptr);

    ASSERT_EQ(trace.size(), 1u);
    auto line = nlohmann::json::parse(trace[0]);
    EXPECT_EQ(line["kind"], "event");
    EXPECT_EQ(line["name"], "OnScore");
    EXPECT_EQ(line["arg"], 5);
}

} // namespace
} // namespace engine::test
