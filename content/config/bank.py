"""The packs that the bank sells. The local server's payments are tests, so the prices are only shown."""

from catalogue import crystals

# Service id, price, crystals, coins. The store's three products follow the ids.
# The bank's icons expect crystals and then coins, the largest first.
PACKS = [(3, 300, 250, 0), (2, 100, 75, 0), (1, 30, 20, 0), (6, 300, 0, 18000), (5, 100, 0, 5500), (4, 30, 0, 1500)]
PROMOTION = 1.4


def packs(factor=1):
    return [
        {
            "bank_srvid": service,
            "host_price": price,
            "out_value_real": round(real * factor),
            "out_value_game": round(game * factor),
            "show_asbonus": int(factor > 1),
        }
        for service, price, real, game in PACKS
    ]


CONFIG = {
    "_bank_stackes": packs(),
    "_bank_stackes_promo": packs(PROMOTION),
    "_bank_paybonus": {"login5": "_bank_stackes_promo", "login15": "_bank_stackes_promo"},
    "srv_first_payment_gift": crystals(10),
}
