#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backend/metagame_backend.h"
#include "backend/routes/route_context.h"
#include "backend/routes/route_table.h"
#include "tests/backend/route_test_base.h"

namespace velkor {
namespace {

using testing::Contains;
using testing::Not;

/// Routes that name the fields they write, beside one that names none, so that a commit compares only the
/// named fields of a player while every change of the poll names its own.
struct NamedFieldsTest : RouteTest {
    NamedFieldsTest() {
        static const FieldSet name = FieldSet::Of(&ProfileRecord::name);
        static const FieldSet offers = FieldSet::Of(&PlayerRecord::grantedOffers);
        Server().Routes().Add("metagame.test.name", [&](RouteContext& context) {
            context.Profile(name).record.name = "Named " + std::to_string(++names);
            return Done();
        });
        Server().Routes().Add("metagame.test.offer", [&](RouteContext& context) {
            context.Record(offers).grantedOffers.push_back(named);
            return Done();
        });
        Server().Routes().Add("metagame.test.unnamed", [&](RouteContext& context) {
            context.Record().boughtOffers.push_back(unnamed);
            return Done();
        });
        Server().Routes().Add("metagame.test.refused", [&](RouteContext& context) -> Json {
            context.Profile(name).record.name = "Refused";
            context.Record(offers).grantedOffers.push_back(refused);
            throw Refusal(Refusal::NotAllowed, "Refused");
        });
        Server().Routes().Add("metagame.test.misnamed", [&](RouteContext& context) {
            context.Profile(name).record.name = "Misnamed";
            context.Record(name).boughtOffers.push_back(refused);
            return Done();
        });
    }

    /// Sends the routes at once, so that they arrive in one poll, and gives what each got.
    std::vector<std::string> Send(const std::vector<std::string>& routes) {
        auto codes = std::make_shared<std::vector<std::string>>();
        for (const std::string& route : routes) {
            link.client->Request(
                "metagame.test." + route, "{}", 30.0, [codes](const std::string&) { codes->push_back("ok"); },
                [codes](const mirabo::MiraboError& error) { codes->push_back(error.code); });
        }
        EXPECT_TRUE(RunUntilInRealTime([&] { return codes->size() == routes.size(); }, 40.0));
        return *codes;
    }

    const UniqueId named = UniqueId::Generate();
    const UniqueId unnamed = UniqueId::Generate();
    const UniqueId refused = UniqueId::Generate();
    int names = 0;
};

/// Whatever the routes of one poll name, each change that succeeded is stored and each that was refused is
/// not: a named change beside one that names nothing, or another field, or a refused one, or a change made
/// outside a request.
TEST_F(NamedFieldsTest, EveryChangeOfAPollIsStoredWhicheverFieldsItsRoutesName) {
    struct Round {
        std::vector<std::string> routes;
        std::vector<std::string> codes;
    };
    const std::vector<Round> rounds{
        {{"name"}, {"ok"}},
        {{"name", "unnamed"}, {"ok", "ok"}},
        {{"unnamed", "name"}, {"ok", "ok"}},
        {{"name", "offer"}, {"ok", "ok"}},
        {{"offer", "name", "offer"}, {"ok", "ok", "ok"}},
        {{"name", "refused"}, {"ok", "409"}},
        {{"refused", "offer"}, {"409", "ok"}},
        {{"offer", "refused", "name"}, {"ok", "409", "ok"}},
    };
    size_t offers = 0, unnamedOffers = 0;
    for (const Round& round : rounds) {
        SCOPED_TRACE(fmt::format("{}", fmt::join(round.routes, ", ")));
        ASSERT_EQ(Send(round.routes), round.codes);
        offers += static_cast<size_t>(std::ranges::count(round.routes, "offer"));
        unnamedOffers += static_cast<size_t>(std::ranges::count(round.routes, "unnamed"));
        const std::string name = "Named " + std::to_string(names);
        for (const PlayerRecord& record : {Stored(PublicId()), Server().FindPlayer(PublicId())->record}) {
            EXPECT_EQ(record.profile.name, name);
            EXPECT_EQ(std::ranges::count(record.grantedOffers, named), offers);
            EXPECT_EQ(std::ranges::count(record.boughtOffers, unnamed), unnamedOffers);
            EXPECT_THAT(record.grantedOffers, Not(Contains(refused)));
        }
        // A change outside any request, as the race's results make, names nothing.
        Give(soft, 5);
    }
    const PlayerRecord before = Stored(PublicId());
    Restart();
    EXPECT_EQ(Stored(PublicId()), before);
    EXPECT_EQ(before.profile.name, "Named " + std::to_string(names));
}

/// A route that writes a field that it did not name is refused whole, which a server that checks them tells,
/// and what it wrote is taken back; the next change of the player is stored as ever.
TEST_F(NamedFieldsTest, ARouteThatWritesAFieldItDidNotNameIsRefusedAndTakenBack) {
    const PlayerRecord before = Stored(PublicId());
    EXPECT_EQ(Send({"misnamed"}), std::vector<std::string>{"500"});
    EXPECT_EQ(Stored(PublicId()), before);
    EXPECT_EQ(Server().FindPlayer(PublicId())->record, before);
    EXPECT_EQ(Send({"name", "misnamed", "offer"}), (std::vector<std::string>{"ok", "500", "ok"}));
    const PlayerRecord after = Stored(PublicId());
    EXPECT_EQ(after.profile.name, "Named 1");
    EXPECT_EQ(std::ranges::count(after.grantedOffers, named), 1);
    EXPECT_THAT(after.boughtOffers, Not(Contains(refused)));
    EXPECT_EQ(Server().FindPlayer(PublicId())->record, after);
}

/// A route names a field by the member that holds it, and that is the field stored under the name the store
/// keeps: of the record, or of its profile, wherever in it the member lies.
TEST(FieldSet, AMemberNamesTheFieldStoredUnderItsName) {
    const std::pair<FieldSet, std::string_view> rows[] = {
        {FieldSet::Of(&PlayerRecord::purchaseContext), "PurchaseContext"},
        {FieldSet::Of(&PlayerRecord::matchFees), "MatchFees"},
        {FieldSet::Of(&ProfileRecord::name), "Profile.Name"},
        {FieldSet::Of(&ProfileRecord::activeCarId), "Profile.ActiveCarId"},
        {FieldSet::Of(&ProfileRecord::piggyBank), "Profile.PiggyBank"},
    };
    for (const auto& [set, name] : rows) {
        const size_t stored = StoredFields::Index(name);
        for (size_t field = 0; field < StoredFields::Count(); ++field)
            EXPECT_EQ(set.Has(field), field == stored) << name << " holds " << StoredFields::Name(field);
    }
}

}  // namespace
}  // namespace velkor
