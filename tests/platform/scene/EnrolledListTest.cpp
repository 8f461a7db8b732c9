// The enrolment list that facilities walk in their stage: enrolment order, holes while a walk goes
// on, and places that follow the members.
#include "platform/scene/EnrolledList.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace sq {
namespace {

class Member {
public:
    bool enrolled() const { return enrolledAt_ != kNotEnrolled; }

private:
    // Nothing in Member writes enrolledAt_; the list does, through this friendship.
    friend class EnrolledList<Member>;
    // Zero is a real place, the first in the list, so the largest size_t stands for none.
    static constexpr std::size_t kNotEnrolled = std::numeric_limits<std::size_t>::max();
    std::size_t enrolledAt_ = kNotEnrolled;
};

using Members = std::vector<Member*>;

TEST(EnrolledListTest, MembersStayInEnrolmentOrderAndEnrolOnce) {
    Member a, b, c;
    EnrolledList<Member> list;
    list.enroll(a);
    list.enroll(b);
    // The second call for a changes nothing: it keeps its place ahead of b.
    list.enroll(a);
    list.enroll(c);
    EXPECT_EQ(list.members(), (Members{&a, &b, &c}));
    EXPECT_EQ(list.count(), 3u);
    EXPECT_TRUE(a.enrolled());
}

TEST(EnrolledListTest, AWithdrawalOutsideAWalkClosesUpAtOnce) {
    Member a, b, c, stranger;
    EnrolledList<Member> list;
    list.enroll(a);
    list.enroll(b);
    list.enroll(c);
    list.withdraw(b);
    list.withdraw(stranger);
    EXPECT_EQ(list.members(), (Members{&a, &c}));
    EXPECT_FALSE(b.enrolled());
    // Closing up moved c from place 2 to place 1; its old place would lie past the end of a
    // two-entry list.
    list.withdraw(c);
    EXPECT_EQ(list.members(), (Members{&a})) << "c's place followed it when b left";
}

TEST(EnrolledListTest, AWithdrawalDuringAWalkLeavesAHoleUntilItEnds) {
    Member a, b, c, late;
    EnrolledList<Member> list;
    list.enroll(a);
    list.enroll(b);
    list.enroll(c);
    list.beginWalk();
    list.withdraw(a);
    list.enroll(late);
    // The hole keeps b and c at places 1 and 2, so a walk by index neither skips nor repeats them;
    // late goes to the end, and count leaves the null out.
    EXPECT_EQ(list.members(), (Members{nullptr, &b, &c, &late}));
    EXPECT_EQ(list.count(), 3u);
    list.endWalk();
    EXPECT_EQ(list.members(), (Members{&b, &c, &late}));
    list.withdraw(late);
    EXPECT_EQ(list.members(), (Members{&b, &c}));
}

TEST(EnrolledListTest, ClearTakesEveryMemberOut) {
    Member a, b;
    EnrolledList<Member> list;
    list.enroll(a);
    list.enroll(b);
    list.beginWalk();
    list.withdraw(a);
    // The hole and b both go while the walk is still open; endWalk must cope with the empty list,
    // and b can enrol again afterwards.
    list.clear();
    list.endWalk();
    EXPECT_TRUE(list.members().empty());
    EXPECT_EQ(list.count(), 0u);
    EXPECT_FALSE(b.enrolled());
    list.enroll(b);
    EXPECT_EQ(list.members(), (Members{&b}));
}

} // namespace
} // namespace sq
