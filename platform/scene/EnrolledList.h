#pragma once
// The members a facility advances in its stage, in the order they enrolled, for members that enrol
// and withdraw themselves (on enable and disable), even while the stage walks the list. During a
// walk (between beginWalk and endWalk) a withdrawal leaves a hole, nullptr, so that a walk by index
// keeps its places; a member enrolled meanwhile goes at the end. Holes close at endWalk, or at
// once outside a walk.
//
// T keeps its place in `std::size_t enrolledAt_`, which is T::kNotEnrolled while it is in no list,
// and makes EnrolledList<T> a friend.
#include <cstddef>
#include <vector>

namespace sq {

template <class T> class EnrolledList {
public:
    // Adds MEMBER at the end, unless it is enrolled already.
    void enroll(T& member) {
        if (member.enrolledAt_ != T::kNotEnrolled) {
            return;
        }
        member.enrolledAt_ = members_.size();
        members_.push_back(&member);
    }

    // Takes MEMBER out; nothing when it is not in this list.
    void withdraw(T& member) {
        const std::size_t at = member.enrolledAt_;
        if (at == T::kNotEnrolled || at >= members_.size() || members_[at] != &member) {
            return;
        }
        members_[at] = nullptr;
        member.enrolledAt_ = T::kNotEnrolled;
        ++holes_;
        if (!walking_) {
            closeHoles();
        }
    }

    void beginWalk() { walking_ = true; }
    void endWalk() {
        walking_ = false;
        closeHoles();
    }

    // Takes every member out at once.
    void clear() {
        for (T* member : members_) {
            if (member != nullptr) {
                member->enrolledAt_ = T::kNotEnrolled;
            }
        }
        members_.clear();
        holes_ = 0;
    }

    std::size_t count() const { return members_.size() - holes_; }
    // In enrolment order; an entry is nullptr only during a walk.
    const std::vector<T*>& members() const { return members_; }

private:
    void closeHoles() {
        if (holes_ == 0) {
            return;
        }
        std::erase(members_, nullptr);
        for (std::size_t i = 0; i < members_.size(); ++i) {
            members_[i]->enrolledAt_ = i;
        }
        holes_ = 0;
    }

    std::vector<T*> members_;
    std::size_t holes_ = 0;
    bool walking_ = false;
};

} // namespace sq
