#pragma once
// A record declares its fields once; JSON (platform/json.h) and the SQLite mapper
// (platform/orm.h) both walk the same list, so a member's name is its JSON member name and
// its column name.
//
//   struct GameLevel {
//       int level = 0;
//       std::string objects;
//       Q3D_FIELDS(GameLevel, level, objects)
//   };
//   struct UserProfile : BaseProfile {
//       int stars = 0;
//       Q3D_FIELDS_EXTEND(UserProfile, BaseProfile, stars)   // base fields first
//   };
//
//   q3d::forEachField<GameLevel>([&](std::string_view name, auto member) { rec.*member ... });
//
// Field types in use: int, std::int64_t, double, bool, std::string, DateTime,
// nlohmann::json, and std::optional of the scalar ones.
#include <string_view>
#include <tuple>
#include <type_traits>

namespace q3d {

template <class Owner, class Member>
struct Field {
    using OwnerType = Owner;
    using Type = Member;
    std::string_view name;
    Member Owner::*member;
};

template <class Owner, class Member>
constexpr Field<Owner, Member> field(std::string_view name, Member Owner::*member) {
    return {name, member};
}

template <class T>
concept HasFields = requires {
    T::fields();
};

// Calls f(name, memberPointer) for every declared field of T, in declaration order.
template <HasFields T, class F>
constexpr void forEachField(F&& f) {
    std::apply([&](const auto&... fs) { (f(fs.name, fs.member), ...); }, T::fields());
}

template <HasFields T>
constexpr std::size_t fieldCount() {
    return std::tuple_size_v<std::remove_cvref_t<decltype(T::fields())>>;
}

}  // namespace q3d

// ---- declaration macros ----
#define Q3D_FIELDS_PARENS ()
#define Q3D_FIELDS_EXPAND(...) \
    Q3D_FIELDS_EXPAND4(Q3D_FIELDS_EXPAND4(Q3D_FIELDS_EXPAND4(Q3D_FIELDS_EXPAND4(__VA_ARGS__))))
#define Q3D_FIELDS_EXPAND4(...) \
    Q3D_FIELDS_EXPAND3(Q3D_FIELDS_EXPAND3(Q3D_FIELDS_EXPAND3(Q3D_FIELDS_EXPAND3(__VA_ARGS__))))
#define Q3D_FIELDS_EXPAND3(...) \
    Q3D_FIELDS_EXPAND2(Q3D_FIELDS_EXPAND2(Q3D_FIELDS_EXPAND2(Q3D_FIELDS_EXPAND2(__VA_ARGS__))))
#define Q3D_FIELDS_EXPAND2(...) \
    Q3D_FIELDS_EXPAND1(Q3D_FIELDS_EXPAND1(Q3D_FIELDS_EXPAND1(Q3D_FIELDS_EXPAND1(__VA_ARGS__))))
#define Q3D_FIELDS_EXPAND1(...) __VA_ARGS__
// Applies ::q3d::field to each member name, comma-separated (up to 256 names).
#define Q3D_FIELDS_LIST(Type, ...) __VA_OPT__(Q3D_FIELDS_EXPAND(Q3D_FIELDS_LIST_HELPER(Type, __VA_ARGS__)))
#define Q3D_FIELDS_LIST_HELPER(Type, a, ...) \
    ::q3d::field(#a, &Type::a) __VA_OPT__(, Q3D_FIELDS_LIST_AGAIN Q3D_FIELDS_PARENS(Type, __VA_ARGS__))
#define Q3D_FIELDS_LIST_AGAIN() Q3D_FIELDS_LIST_HELPER

#define Q3D_FIELDS(Type, ...) \
    static constexpr auto fields() { return std::tuple{Q3D_FIELDS_LIST(Type, __VA_ARGS__)}; }

#define Q3D_FIELDS_EXTEND(Type, Base, ...)                                                     \
    static constexpr auto fields() {                                                           \
        return std::tuple_cat(Base::fields(), std::tuple{Q3D_FIELDS_LIST(Type, __VA_ARGS__)}); \
    }
