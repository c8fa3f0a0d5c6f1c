/*
 * Checks the helpers that pick, from an article's price, the amounts in one kind of currency,
 * using a bare Article that has nothing but its price.
 */
#include "data/store/prices.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

struct Article : IBuyable {
    UniqueId GetUniqueId() const override { return {}; }
    std::vector<Reward> Rewards() const override { return {}; }
    const BuyableInfo& BuyInfo() const override { return info; }

    BuyableInfo info;
};

TEST(Prices, PicksOneKindOfCurrencyInThePricesOrder) {
    Article article;
    // This currency is missing from the list, so its kind is unknown and it must be passed over.
    article.info.currencyCost[UniqueId::Generate()] = 99;
    AssetList<CurrencyData> currencies;
    for (const auto type : {CurrencyType::Soft, CurrencyType::Blueprint, CurrencyType::Blueprint}) {
        const auto currency = std::make_shared<CurrencyData>();
        currency->id = UniqueId::Generate();
        currency->type = type;
        // Inserting at the front reverses the list against the price. The Blueprint amounts are 2
        // and 3, and getting 2 first shows that the price's order decides.
        currencies.Insert(0, currency);
        article.info.currencyCost[currency->id] = static_cast<int>(currencies.Count());
    }
    EXPECT_EQ(Utils::GetCurrencyCostByType(article, CurrencyType::Blueprint, currencies).size(), 2u);
    EXPECT_EQ(Utils::GetFirstCurrencyCostByType(article, CurrencyType::Blueprint, currencies).second, 2);
    EXPECT_EQ(Utils::GetFirstCurrencyCostByType(article, CurrencyType::Hard, currencies),
              std::pair(UniqueId::Empty, 0));
}

}  // namespace
}  // namespace velkor
