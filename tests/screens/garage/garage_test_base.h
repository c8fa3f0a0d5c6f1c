#pragma once

#include <functional>
#include <string_view>

#include "data/config_database.h"
#include "engine/io/json_mapping.h"
#include "metagame/profile/private_profile.h"
#include "screens/game/game_state.h"
#include "tests/screens/screen_test_base.h"
#include "ui/framework/view_loader.h"

namespace velkor {

/// The offline player, who owns the hatch at level 3 with 2500 coins, with ways to change the garage.
class GarageTest : public ScreenTest {
protected:
    /// By the model's name in the configuration, such as "rally".
    std::shared_ptr<const CarItem> Car(std::string_view model) {
        for (const auto& car : Profile().inventory.GetAllCars()) {
            if (car->Data()->config->name == model) return car;
        }
        throw std::out_of_range(std::string(model));
    }

    UniqueId Currency(std::string_view name) {
        for (const auto& currency : game.configDatabase->Currencies()) {
            if (currency->name == name) return currency->id;
        }
        throw std::out_of_range(std::string(name));
    }

    /// Sets the balance of a currency, such as "coins" or "blueprint_rally".
    void SetBalance(std::string_view currency, int amount) {
        const UniqueId id = Currency(currency);
        StageCurrency(Profile(), id, amount - Profile().userWallet.GetCurrencyAmount(id));
    }

    /// In the record: the garage hears of it as it hears of a car bought.
    void Own(std::string_view model) {
        StageCar(Profile(), Car(model)->GetUniqueId(), [](CarItem& car) { car.SetOwned(true); });
    }

    /// The player's car of that model as it would be with its configuration changed; the profile keeps
    /// its own.
    std::shared_ptr<CarItem> Variant(std::string_view model, const std::function<void(CarConfig&)>& change) {
        const auto original = Car(model);
        auto data = std::make_shared<CarData>();
        ReadJson(ToJson(*original->Data()), *data);
        auto config = FromJson<CarConfig>(ToJson(*original->Data()->config));  // prices not yet worked out
        change(config);
        data->ReceiveData(std::move(config));
        auto car =
            std::make_shared<CarItem>(data, nullptr, nullptr, nullptr, original->GetPartsAbsoluteLevel(),
                                      *game.configDatabase->GetGameData().config);
        car->SetOwned(original->Owned());
        return car;
    }

    template <class T>
    T& ShowView() {
        return uiContext.loader->LoadView<T>();
    }

    void EmptyTank(std::string_view model) {
        StageCar(Profile(), Car(model)->GetUniqueId(),
                 [](CarItem& car) { car.DecrementService(car.CurrentService()); });
    }
};

}  // namespace velkor
