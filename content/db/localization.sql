-- Texts of the sample content, one column per language (NULL where a language has no text yet).
-- Built into localization.db at build time; the game only reads it. English and Russian are filled.

BEGIN;

CREATE TABLE _db_info ( name TEXT, number INTEGER, text TEXT );
INSERT INTO _db_info (name, number, text) VALUES ('db_version', 1, NULL);

CREATE TABLE Buildings (
  id integer primary key, Afrikaans varchar(140), Arabic varchar(140), Basque varchar(140), Belarusian varchar(140), Bulgarian varchar(140),
  Catalan varchar(140), Chinese varchar(140), Czech varchar(140), Danish varchar(140), Dutch varchar(140), English varchar(140),
  Estonian varchar(140), Faroese varchar(140), Finnish varchar(140), French varchar(140), German varchar(140), Greek varchar(140),
  Hebrew varchar(140), Hungarian varchar(140), Icelandic varchar(140), Indonesian varchar(140), Italian varchar(140), Japanese varchar(140),
  Korean varchar(140), Latvian varchar(140), Lithuanian varchar(140), Norwegian varchar(140), Polish varchar(140), Portuguese varchar(140),
  Romanian varchar(140), Russian varchar(140), SerboCroatian varchar(140), Slovak varchar(140), Slovenian varchar(140), Spanish varchar(140),
  Swedish varchar(140), Thai varchar(140), Turkish varchar(140), Ukrainian varchar(140), Vietnamese varchar(140), ChineseSimplified varchar(140),
  ChineseTraditional varchar(140), Unknown varchar(140)
);

CREATE TABLE Chapters (
  id integer primary key, Afrikaans varchar(140), Arabic varchar(140), Basque varchar(140), Belarusian varchar(140), Bulgarian varchar(140),
  Catalan varchar(140), Chinese varchar(140), Czech varchar(140), Danish varchar(140), Dutch varchar(140), English varchar(140),
  Estonian varchar(140), Faroese varchar(140), Finnish varchar(140), French varchar(140), German varchar(140), Greek varchar(140),
  Hebrew varchar(140), Hungarian varchar(140), Icelandic varchar(140), Indonesian varchar(140), Italian varchar(140), Japanese varchar(140),
  Korean varchar(140), Latvian varchar(140), Lithuanian varchar(140), Norwegian varchar(140), Polish varchar(140), Portuguese varchar(140),
  Romanian varchar(140), Russian varchar(140), SerboCroatian varchar(140), Slovak varchar(140), Slovenian varchar(140), Spanish varchar(140),
  Swedish varchar(140), Thai varchar(140), Turkish varchar(140), Ukrainian varchar(140), Vietnamese varchar(140), ChineseSimplified varchar(140),
  ChineseTraditional varchar(140), Unknown varchar(140)
);

CREATE TABLE Characters (
  id integer primary key, Afrikaans varchar(140), Arabic varchar(140), Basque varchar(140), Belarusian varchar(140), Bulgarian varchar(140),
  Catalan varchar(140), Chinese varchar(140), Czech varchar(140), Danish varchar(140), Dutch varchar(140), English varchar(140),
  Estonian varchar(140), Faroese varchar(140), Finnish varchar(140), French varchar(140), German varchar(140), Greek varchar(140),
  Hebrew varchar(140), Hungarian varchar(140), Icelandic varchar(140), Indonesian varchar(140), Italian varchar(140), Japanese varchar(140),
  Korean varchar(140), Latvian varchar(140), Lithuanian varchar(140), Norwegian varchar(140), Polish varchar(140), Portuguese varchar(140),
  Romanian varchar(140), Russian varchar(140), SerboCroatian varchar(140), Slovak varchar(140), Slovenian varchar(140), Spanish varchar(140),
  Swedish varchar(140), Thai varchar(140), Turkish varchar(140), Ukrainian varchar(140), Vietnamese varchar(140), ChineseSimplified varchar(140),
  ChineseTraditional varchar(140), Unknown varchar(140)
);

CREATE TABLE EnemiesTypes (
  id integer primary key, Afrikaans varchar(140), Arabic varchar(140), Basque varchar(140), Belarusian varchar(140), Bulgarian varchar(140),
  Catalan varchar(140), Chinese varchar(140), Czech varchar(140), Danish varchar(140), Dutch varchar(140), English varchar(140),
  Estonian varchar(140), Faroese varchar(140), Finnish varchar(140), French varchar(140), German varchar(140), Greek varchar(140),
  Hebrew varchar(140), Hungarian varchar(140), Icelandic varchar(140), Indonesian varchar(140), Italian varchar(140), Japanese varchar(140),
  Korean varchar(140), Latvian varchar(140), Lithuanian varchar(140), Norwegian varchar(140), Polish varchar(140), Portuguese varchar(140),
  Romanian varchar(140), Russian varchar(140), SerboCroatian varchar(140), Slovak varchar(140), Slovenian varchar(140), Spanish varchar(140),
  Swedish varchar(140), Thai varchar(140), Turkish varchar(140), Ukrainian varchar(140), Vietnamese varchar(140), ChineseSimplified varchar(140),
  ChineseTraditional varchar(140), Unknown varchar(140)
);

CREATE TABLE Equipment (
  id integer primary key, Afrikaans varchar(140), Arabic varchar(140), Basque varchar(140), Belarusian varchar(140), Bulgarian varchar(140),
  Catalan varchar(140), Chinese varchar(140), Czech varchar(140), Danish varchar(140), Dutch varchar(140), English varchar(140),
  Estonian varchar(140), Faroese varchar(140), Finnish varchar(140), French varchar(140), German varchar(140), Greek varchar(140),
  Hebrew varchar(140), Hungarian varchar(140), Icelandic varchar(140), Indonesian varchar(140), Italian varchar(140), Japanese varchar(140),
  Korean varchar(140), Latvian varchar(140), Lithuanian varchar(140), Norwegian varchar(140), Polish varchar(140), Portuguese varchar(140),
  Romanian varchar(140), Russian varchar(140), SerboCroatian varchar(140), Slovak varchar(140), Slovenian varchar(140), Spanish varchar(140),
  Swedish varchar(140), Thai varchar(140), Turkish varchar(140), Ukrainian varchar(140), Vietnamese varchar(140), ChineseSimplified varchar(140),
  ChineseTraditional varchar(140), Unknown varchar(140)
);

CREATE TABLE Equipment_description (
  id integer primary key, Afrikaans varchar(140), Arabic varchar(140), Basque varchar(140), Belarusian varchar(140), Bulgarian varchar(140),
  Catalan varchar(140), Chinese varchar(140), Czech varchar(140), Danish varchar(140), Dutch varchar(140), English varchar(140),
  Estonian varchar(140), Faroese varchar(140), Finnish varchar(140), French varchar(140), German varchar(140), Greek varchar(140),
  Hebrew varchar(140), Hungarian varchar(140), Icelandic varchar(140), Indonesian varchar(140), Italian varchar(140), Japanese varchar(140),
  Korean varchar(140), Latvian varchar(140), Lithuanian varchar(140), Norwegian varchar(140), Polish varchar(140), Portuguese varchar(140),
  Romanian varchar(140), Russian varchar(140), SerboCroatian varchar(140), Slovak varchar(140), Slovenian varchar(140), Spanish varchar(140),
  Swedish varchar(140), Thai varchar(140), Turkish varchar(140), Ukrainian varchar(140), Vietnamese varchar(140), ChineseSimplified varchar(140),
  ChineseTraditional varchar(140), Unknown varchar(140)
);

CREATE TABLE Generic (
  id integer primary key, Afrikaans varchar(140), Arabic varchar(140), Basque varchar(140), Belarusian varchar(140), Bulgarian varchar(140),
  Catalan varchar(140), Chinese varchar(140), Czech varchar(140), Danish varchar(140), Dutch varchar(140), English varchar(140),
  Estonian varchar(140), Faroese varchar(140), Finnish varchar(140), French varchar(140), German varchar(140), Greek varchar(140),
  Hebrew varchar(140), Hungarian varchar(140), Icelandic varchar(140), Indonesian varchar(140), Italian varchar(140), Japanese varchar(140),
  Korean varchar(140), Latvian varchar(140), Lithuanian varchar(140), Norwegian varchar(140), Polish varchar(140), Portuguese varchar(140),
  Romanian varchar(140), Russian varchar(140), SerboCroatian varchar(140), Slovak varchar(140), Slovenian varchar(140), Spanish varchar(140),
  Swedish varchar(140), Thai varchar(140), Turkish varchar(140), Ukrainian varchar(140), Vietnamese varchar(140), ChineseSimplified varchar(140),
  ChineseTraditional varchar(140), Unknown varchar(140), key varchar(140)
);

CREATE TABLE LoaderMain (
  id integer primary key, Afrikaans varchar(140), Arabic varchar(140), Basque varchar(140), Belarusian varchar(140), Bulgarian varchar(140),
  Catalan varchar(140), Chinese varchar(140), Czech varchar(140), Danish varchar(140), Dutch varchar(140), English varchar(140),
  Estonian varchar(140), Faroese varchar(140), Finnish varchar(140), French varchar(140), German varchar(140), Greek varchar(140),
  Hebrew varchar(140), Hungarian varchar(140), Icelandic varchar(140), Indonesian varchar(140), Italian varchar(140), Japanese varchar(140),
  Korean varchar(140), Latvian varchar(140), Lithuanian varchar(140), Norwegian varchar(140), Polish varchar(140), Portuguese varchar(140),
  Romanian varchar(140), Russian varchar(140), SerboCroatian varchar(140), Slovak varchar(140), Slovenian varchar(140), Spanish varchar(140),
  Swedish varchar(140), Thai varchar(140), Turkish varchar(140), Ukrainian varchar(140), Vietnamese varchar(140), ChineseSimplified varchar(140),
  ChineseTraditional varchar(140), Unknown varchar(140)
);

CREATE TABLE LoaderMini (
  id integer primary key, Afrikaans varchar(140), Arabic varchar(140), Basque varchar(140), Belarusian varchar(140), Bulgarian varchar(140),
  Catalan varchar(140), Chinese varchar(140), Czech varchar(140), Danish varchar(140), Dutch varchar(140), English varchar(140),
  Estonian varchar(140), Faroese varchar(140), Finnish varchar(140), French varchar(140), German varchar(140), Greek varchar(140),
  Hebrew varchar(140), Hungarian varchar(140), Icelandic varchar(140), Indonesian varchar(140), Italian varchar(140), Japanese varchar(140),
  Korean varchar(140), Latvian varchar(140), Lithuanian varchar(140), Norwegian varchar(140), Polish varchar(140), Portuguese varchar(140),
  Romanian varchar(140), Russian varchar(140), SerboCroatian varchar(140), Slovak varchar(140), Slovenian varchar(140), Spanish varchar(140),
  Swedish varchar(140), Thai varchar(140), Turkish varchar(140), Ukrainian varchar(140), Vietnamese varchar(140), ChineseSimplified varchar(140),
  ChineseTraditional varchar(140), Unknown varchar(140)
);

CREATE TABLE Locations (
  id integer primary key, Afrikaans varchar(140), Arabic varchar(140), Basque varchar(140), Belarusian varchar(140), Bulgarian varchar(140),
  Catalan varchar(140), Chinese varchar(140), Czech varchar(140), Danish varchar(140), Dutch varchar(140), English varchar(140),
  Estonian varchar(140), Faroese varchar(140), Finnish varchar(140), French varchar(140), German varchar(140), Greek varchar(140),
  Hebrew varchar(140), Hungarian varchar(140), Icelandic varchar(140), Indonesian varchar(140), Italian varchar(140), Japanese varchar(140),
  Korean varchar(140), Latvian varchar(140), Lithuanian varchar(140), Norwegian varchar(140), Polish varchar(140), Portuguese varchar(140),
  Romanian varchar(140), Russian varchar(140), SerboCroatian varchar(140), Slovak varchar(140), Slovenian varchar(140), Spanish varchar(140),
  Swedish varchar(140), Thai varchar(140), Turkish varchar(140), Ukrainian varchar(140), Vietnamese varchar(140), ChineseSimplified varchar(140),
  ChineseTraditional varchar(140), Unknown varchar(140)
);

CREATE TABLE Popups (
  id integer primary key, Afrikaans varchar(140), Arabic varchar(140), Basque varchar(140), Belarusian varchar(140), Bulgarian varchar(140),
  Catalan varchar(140), Chinese varchar(140), Czech varchar(140), Danish varchar(140), Dutch varchar(140), English varchar(140),
  Estonian varchar(140), Faroese varchar(140), Finnish varchar(140), French varchar(140), German varchar(140), Greek varchar(140),
  Hebrew varchar(140), Hungarian varchar(140), Icelandic varchar(140), Indonesian varchar(140), Italian varchar(140), Japanese varchar(140),
  Korean varchar(140), Latvian varchar(140), Lithuanian varchar(140), Norwegian varchar(140), Polish varchar(140), Portuguese varchar(140),
  Romanian varchar(140), Russian varchar(140), SerboCroatian varchar(140), Slovak varchar(140), Slovenian varchar(140), Spanish varchar(140),
  Swedish varchar(140), Thai varchar(140), Turkish varchar(140), Ukrainian varchar(140), Vietnamese varchar(140), ChineseSimplified varchar(140),
  ChineseTraditional varchar(140), Unknown varchar(140)
);

CREATE TABLE Targets (
  id integer primary key, Afrikaans varchar(140), Arabic varchar(140), Basque varchar(140), Belarusian varchar(140), Bulgarian varchar(140),
  Catalan varchar(140), Chinese varchar(140), Czech varchar(140), Danish varchar(140), Dutch varchar(140), English varchar(140),
  Estonian varchar(140), Faroese varchar(140), Finnish varchar(140), French varchar(140), German varchar(140), Greek varchar(140),
  Hebrew varchar(140), Hungarian varchar(140), Icelandic varchar(140), Indonesian varchar(140), Italian varchar(140), Japanese varchar(140),
  Korean varchar(140), Latvian varchar(140), Lithuanian varchar(140), Norwegian varchar(140), Polish varchar(140), Portuguese varchar(140),
  Romanian varchar(140), Russian varchar(140), SerboCroatian varchar(140), Slovak varchar(140), Slovenian varchar(140), Spanish varchar(140),
  Swedish varchar(140), Thai varchar(140), Turkish varchar(140), Ukrainian varchar(140), Vietnamese varchar(140), ChineseSimplified varchar(140),
  ChineseTraditional varchar(140), Unknown varchar(140)
);

CREATE TABLE TargetsComplite (
  id integer primary key, Afrikaans varchar(140), Arabic varchar(140), Basque varchar(140), Belarusian varchar(140), Bulgarian varchar(140),
  Catalan varchar(140), Chinese varchar(140), Czech varchar(140), Danish varchar(140), Dutch varchar(140), English varchar(140),
  Estonian varchar(140), Faroese varchar(140), Finnish varchar(140), French varchar(140), German varchar(140), Greek varchar(140),
  Hebrew varchar(140), Hungarian varchar(140), Icelandic varchar(140), Indonesian varchar(140), Italian varchar(140), Japanese varchar(140),
  Korean varchar(140), Latvian varchar(140), Lithuanian varchar(140), Norwegian varchar(140), Polish varchar(140), Portuguese varchar(140),
  Romanian varchar(140), Russian varchar(140), SerboCroatian varchar(140), Slovak varchar(140), Slovenian varchar(140), Spanish varchar(140),
  Swedish varchar(140), Thai varchar(140), Turkish varchar(140), Ukrainian varchar(140), Vietnamese varchar(140), ChineseSimplified varchar(140),
  ChineseTraditional varchar(140), Unknown varchar(140)
);

INSERT INTO Buildings (id, English, Russian) VALUES
  (1, 'House', 'Дом'),
  (2, 'Workshop', 'Мастерская'),
  (6, 'Shop', 'Магазин');

INSERT INTO Chapters (id, English, Russian) VALUES
  (1, 'Into the forest', 'В лес'),
  (2, 'The street', 'Улица');

INSERT INTO Characters (id, English, Russian) VALUES
  (1, 'Trader', 'Торговец'),
  (2, 'Bandit', 'Бандит'),
  (3, 'Cock', 'Петух'),
  (4, 'Angler worm', 'Червь-удильщик');

INSERT INTO EnemiesTypes (id, English, Russian) VALUES
  (1, 'Bandits', 'Бандиты'),
  (2, 'Cock', 'Петух'),
  (3, 'Trader', 'Торговец'),
  (4, 'Guard', 'Охранник'),
  (5, 'Gunman', 'Стрелок'),
  (6, 'Angler worms', 'Черви-удильщики');

INSERT INTO Equipment (id, English, Russian) VALUES
  (1, 'Knife', 'Нож'),
  (9, 'Pistol', 'Пистолет'),
  (16, 'First aid kit', 'Аптечка'),
  (19, 'Hunting rifle', 'Охотничье ружьё'),
  (21, 'Canned meat', 'Тушёнка'),
  (22, 'Bandage', 'Бинт'),
  (30, 'Grenade', 'Граната'),
  (45, 'Axe', 'Топор'),
  (75, 'Cap', 'Кепка'),
  (76, 'Small backpack', 'Малый рюкзак'),
  (77, 'Padded jacket', 'Ватник'),
  (78, 'Army boots', 'Армейские ботинки'),
  (79, 'Gas mask', 'Противогаз'),
  (80, 'Water bottle', 'Бутылка воды'),
  (81, 'Bread', 'Хлеб'),
  (82, 'Painkillers', 'Обезболивающее'),
  (83, 'Planks', 'Доски'),
  (84, 'Old map', 'Старая карта'),
  (85, 'Throwing knife', 'Метательный нож'),
  (92, 'Radio set', 'Рация'),
  (188, 'Sawn-off shotgun', 'Обрез'),
  (189, 'Kevlar vest', 'Бронежилет');

INSERT INTO Equipment (id, English, Russian) VALUES
  (195, 'Wristwatch', 'Наручные часы'),
  (196, 'Herbal mix', 'Травяной сбор');

-- Names of the salvage items (sample names, untranslated).
INSERT INTO Equipment (id, English, Russian) VALUES
  (2, 'Scrap metal', 'Scrap metal'),
  (3, 'Nails', 'Nails'),
  (4, 'Rope', 'Rope'),
  (5, 'Duct tape', 'Duct tape'),
  (6, 'Batteries', 'Batteries'),
  (7, 'Wire', 'Wire'),
  (8, 'Glass jar', 'Glass jar'),
  (10, 'Cloth', 'Cloth'),
  (11, 'Bolts', 'Bolts'),
  (12, 'Spring', 'Spring'),
  (13, 'Pipe', 'Pipe'),
  (14, 'Rubber', 'Rubber'),
  (15, 'Lighter', 'Lighter'),
  (17, 'Candle', 'Candle'),
  (18, 'Matches', 'Matches'),
  (20, 'Gears', 'Gears'),
  (23, 'Tin can', 'Tin can'),
  (24, 'Plastic sheet', 'Plastic sheet'),
  (25, 'Fuse', 'Fuse'),
  (26, 'Copper coil', 'Copper coil'),
  (27, 'Scrap metal (2)', 'Scrap metal (2)'),
  (28, 'Nails (2)', 'Nails (2)'),
  (29, 'Rope (2)', 'Rope (2)'),
  (31, 'Duct tape (2)', 'Duct tape (2)'),
  (32, 'Batteries (2)', 'Batteries (2)'),
  (33, 'Wire (2)', 'Wire (2)'),
  (34, 'Glass jar (2)', 'Glass jar (2)'),
  (35, 'Cloth (2)', 'Cloth (2)'),
  (36, 'Bolts (2)', 'Bolts (2)'),
  (37, 'Spring (2)', 'Spring (2)'),
  (38, 'Pipe (2)', 'Pipe (2)'),
  (39, 'Rubber (2)', 'Rubber (2)'),
  (40, 'Lighter (2)', 'Lighter (2)'),
  (41, 'Candle (2)', 'Candle (2)'),
  (42, 'Matches (2)', 'Matches (2)'),
  (43, 'Gears (2)', 'Gears (2)'),
  (44, 'Tin can (2)', 'Tin can (2)'),
  (46, 'Plastic sheet (2)', 'Plastic sheet (2)'),
  (47, 'Fuse (2)', 'Fuse (2)'),
  (48, 'Copper coil (2)', 'Copper coil (2)'),
  (49, 'Scrap metal (3)', 'Scrap metal (3)'),
  (50, 'Nails (3)', 'Nails (3)'),
  (51, 'Rope (3)', 'Rope (3)'),
  (52, 'Duct tape (3)', 'Duct tape (3)'),
  (53, 'Batteries (3)', 'Batteries (3)'),
  (54, 'Wire (3)', 'Wire (3)'),
  (55, 'Glass jar (3)', 'Glass jar (3)'),
  (56, 'Cloth (3)', 'Cloth (3)'),
  (57, 'Bolts (3)', 'Bolts (3)'),
  (58, 'Spring (3)', 'Spring (3)'),
  (59, 'Pipe (3)', 'Pipe (3)'),
  (60, 'Rubber (3)', 'Rubber (3)'),
  (61, 'Lighter (3)', 'Lighter (3)'),
  (62, 'Candle (3)', 'Candle (3)'),
  (63, 'Matches (3)', 'Matches (3)'),
  (64, 'Gears (3)', 'Gears (3)'),
  (65, 'Tin can (3)', 'Tin can (3)'),
  (66, 'Plastic sheet (3)', 'Plastic sheet (3)'),
  (67, 'Fuse (3)', 'Fuse (3)'),
  (68, 'Copper coil (3)', 'Copper coil (3)'),
  (69, 'Scrap metal (4)', 'Scrap metal (4)'),
  (70, 'Nails (4)', 'Nails (4)'),
  (71, 'Rope (4)', 'Rope (4)'),
  (72, 'Duct tape (4)', 'Duct tape (4)'),
  (73, 'Batteries (4)', 'Batteries (4)'),
  (74, 'Wire (4)', 'Wire (4)');

INSERT INTO Equipment_description (id, English, Russian) VALUES
  (1, 'A short blade for close fights.', 'Короткий клинок для ближнего боя.'),
  (9, 'A reliable sidearm.', 'Надёжный пистолет.'),
  (16, 'Heals wounds and brings a fallen friend back.', 'Лечит раны и поднимает раненого друга.'),
  (19, 'Slow but hits hard.', 'Медленное, но мощное.'),
  (21, 'Restores food.', 'Утоляет голод.'),
  (22, 'Stops bleeding.', 'Останавливает кровь.'),
  (30, 'Throw it and take cover.', 'Бросьте и укройтесь.'),
  (45, 'Cuts wood and enemies.', 'Рубит дрова и врагов.'),
  (75, 'Keeps the sun out of your eyes.', 'Защищает глаза от солнца.'),
  (76, 'Four more backpack cells.', 'Ещё четыре ячейки рюкзака.'),
  (77, 'Warm and a little protective.', 'Тёплый и немного защищает.'),
  (78, 'You walk faster in them.', 'В них быстрее ходить.'),
  (79, 'Lets you breathe in bad air.', 'Позволяет дышать в отравленном воздухе.'),
  (80, 'Clean water.', 'Чистая вода.'),
  (81, 'Fresh bread.', 'Свежий хлеб.'),
  (82, 'Dulls the pain.', 'Снимает боль.'),
  (83, 'Building material.', 'Строительный материал.'),
  (84, 'Shows the way. You never part with it.', 'Показывает дорогу. С ней не расстаются.'),
  (85, 'Balanced for the throw; it comes back only if you pick it up.', 'Сбалансирован для броска; вернётся, только если его подобрать.'),
  (92, 'Still works. Someone is looking for it.', 'Ещё работает. Её кто-то ищет.'),
  (188, 'Deadly up close.', 'Смертелен вблизи.'),
  (189, 'Stops bullets.', 'Останавливает пули.');

INSERT INTO Equipment_description (id, English, Russian) VALUES
  (195, 'Keeps time on a raid.', 'Показывает время в рейде.'),
  (196, 'Brewed as tea it feeds or heals.', 'Заваренный, насыщает или лечит.');

-- Descriptions of the salvage items.
INSERT INTO Equipment_description (id, English, Russian) VALUES
  (2, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (3, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (4, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (5, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (6, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (7, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (8, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (10, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (11, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (12, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (13, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (14, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (15, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (17, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (18, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (20, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (23, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (24, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (25, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (26, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (27, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (28, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (29, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (31, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (32, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (33, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (34, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (35, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (36, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (37, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (38, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (39, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (40, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (41, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (42, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (43, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (44, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (46, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (47, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (48, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (49, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (50, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (51, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (52, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (53, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (54, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (55, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (56, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (57, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (58, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (59, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (60, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (61, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (62, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (63, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (64, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (65, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (66, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (67, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (68, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (69, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (70, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (71, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (72, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (73, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.'),
  (74, 'Salvage: worth keeping for a trade or a repair.', 'Хлам: пригодится для обмена или ремонта.');

-- Labels, buttons and banners, looked up by key.
INSERT INTO Generic (id, key, English, Russian) VALUES
  (1, 'additional_tasks', 'Additional tasks', 'Дополнительные задания'),
  (2, 'available_for_production', 'Available for production', 'Доступно для производства'),
  (3, 'bring_item', 'Bring the item', 'Принести предмет'),
  (4, 'buy', 'Buy', 'Купить'),
  (5, 'chapter', 'Chapter', 'Глава'),
  (6, 'character_target_top', 'Tasks', 'Задания'),
  (7, 'clip_size', 'Clip size', 'Обойма'),
  (8, 'completed', 'Completed', 'Выполнено'),
  (9, 'continue', 'Continue', 'Продолжить'),
  (10, 'continue_desc', 'Tap to continue', 'Нажмите, чтобы продолжить'),
  (11, 'currency', 'RUB', 'руб.'),
  (12, 'cut_the_tree', 'Cut the trees', 'Срубить деревья'),
  (13, 'daily_reward_available', 'Reward available', 'Награда доступна'),
  (14, 'daily_reward_collected', 'Collected', 'Получено'),
  (15, 'daily_reward_day', 'Day', 'День'),
  (16, 'daily_reward_evening', 'Evening', 'Вечер'),
  (17, 'daily_reward_info', 'Come back every day for new rewards', 'Заходите каждый день за новыми наградами'),
  (18, 'daily_reward_missed', 'Missed', 'Пропущено'),
  (19, 'daily_reward_morning', 'Morning', 'Утро'),
  (20, 'daily_reward_take', 'Take', 'Забрать'),
  (21, 'daily_reward_title', 'Daily reward', 'Ежедневная награда'),
  (22, 'days', 'days', 'дни'),
  (23, 'days_rod', 'd', 'дн.'),
  (24, 'earn_money', 'Earn money', 'Заработать денег'),
  (25, 'equip', 'Equip', 'Надеть'),
  (26, 'equipped', 'Equipped', 'Надето'),
  (27, 'fill', 'Make', 'Создать'),
  (28, 'find_character', 'Find the character', 'Найти персонажа'),
  (29, 'find_item', 'Find the item', 'Найти предмет'),
  (30, 'found_items', 'Found items', 'Найденные предметы'),
  (31, 'from_whom', 'From', 'От кого'),
  (32, 'hours', 'hours', 'часы'),
  (33, 'hours_rod', 'h', 'ч.'),
  (34, 'hungry_banner', 'You are starving! Eat something.', 'Вы голодаете! Поешьте.'),
  (35, 'information', 'Information', 'Информация'),
  (36, 'item_broken', 'broken', 'сломано'),
  (37, 'item_desc_info', 'Description', 'Описание'),
  (38, 'kill_enemies', 'Kill the enemies', 'Убить врагов'),
  (39, 'levelupwindow_confirm', 'Confirm', 'Подтвердить'),
  (40, 'levelupwindow_title', 'New level!', 'Новый уровень!'),
  (41, 'made_in', 'Made with care', 'Сделано с любовью'),
  (42, 'main_tasks', 'Main tasks', 'Основные задания'),
  (43, 'memento_mori', 'You died', 'Вы погибли'),
  (44, 'minutes', 'minutes', 'минуты'),
  (45, 'minutes_rod', 'min', 'мин.'),
  (46, 'months_2',
   '["January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"]',
   '["января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа", "сентября", "октября", "ноября", "декабря"]'),
  (47, 'need_bigger_backpack', 'You need a bigger backpack', 'Нужен рюкзак побольше'),
  (48, 'need_item_banner', 'You need this item', 'Нужен предмет'),
  (49, 'need_medical_item_banner', 'You need a first aid kit', 'Нужна аптечка'),
  (50, 'needed_level', 'Required level', 'Нужный уровень'),
  (51, 'no_save_ammo', 'Start over', 'Начать заново'),
  (52, 'out_of_ammo', 'Out of ammo!', 'Нет патронов!'),
  (53, 'outfit', 'Outfit', 'Снаряжение'),
  (54, 'quantity_shot', 'Quantity', 'Количество'),
  (55, 'rate_button', 'Rate', 'Оценить'),
  (56, 'rate_send', 'Send', 'Отправить'),
  (57, 'rate_tittle', 'Do you like the game?', 'Вам нравится игра?'),
  (58, 'rate_tittle2', 'What went wrong?', 'Что не так?'),
  (59, 'receive_xp', 'Experience', 'Опыт'),
  (60, 'relationship', 'Relationship', 'Отношение'),
  (61, 'required', 'Required', 'Требуется'),
  (62, 'restore', 'Restore', 'Восстановить'),
  (63, 'revard', 'Reward', 'Награда'),
  (64, 'save_ammo', 'Keep the ammo', 'Сохранить патроны'),
  (65, 'sell', 'Sell', 'Продать'),
  (66, 'social_join', 'Join us', 'Присоединяйтесь'),
  (67, 'spec_title1', 'Special offer', 'Специальное предложение'),
  (68, 'spec_title2', 'Only today', 'Только сегодня'),
  (69, 'spec_title3', 'Old price', 'Старая цена'),
  (70, 'spec_title4', 'New price', 'Новая цена'),
  (71, 'spec_title5', 'Buy now', 'Купить сейчас'),
  (72, 'spec_title6', 'Limited time', 'Ограниченное время'),
  (73, 'spec_title7', 'Best value', 'Выгодно'),
  (74, 'spec_title8', 'You save', 'Экономия'),
  (75, 'subscribe_text', 'Subscribe for news', 'Подпишитесь на новости'),
  (76, 'take_all', 'Take all', 'Забрать всё'),
  (77, 'time', 'Time', 'Время'),
  (78, 'to_bed', 'To bed', 'Спать'),
  (79, 'to_campfire', 'To the campfire', 'К костру'),
  (80, 'to_whom', 'To', 'Кому'),
  (81, 'too_hungry', 'You are too hungry to go out', 'Вы слишком голодны, чтобы выйти'),
  (82, 'too_tired', 'You are too tired to go out', 'Вы слишком устали, чтобы выйти'),
  (83, 'total_ammo', 'Total ammo', 'Всего патронов'),
  (84, 'weapon', 'Weapon', 'Оружие'),
  (85, 'weeks', 'weeks', 'недели'),
  (86, 'where', 'Where', 'Где'),
  (87, 'your_target', 'Your task', 'Ваше задание'),
  (88, 'rate_answer1', 'Too hard', 'Слишком сложно'),
  (89, 'rate_answer2', 'Too easy', 'Слишком просто'),
  (90, 'rate_answer3', 'Bugs', 'Ошибки'),
  (91, 'rate_answer4', 'Boring', 'Скучно'),
  (92, 'rate_answer5', 'Something else', 'Другое'),
  (301, 'backpack', 'Backpack', 'Рюкзак');

-- Screen 1's caption: D, M and Y become the incident's day, month name and year,
-- so no other capital D, M or Y may appear in it.
INSERT INTO LoaderMain (id, English, Russian) VALUES
  (1, 'On D M Y the city fell silent.', 'D M Y город замолчал.'),
  (2, 'Nobody is coming to help.', 'Помощи не будет.'),
  (3, 'Every raid could be the last.', 'Каждая вылазка может стать последней.');

INSERT INTO LoaderMini (id, English, Russian) VALUES
  (1, 'Eat before you go out: a hungry survivor fights badly.', 'Поешьте перед вылазкой: голодный дерётся плохо.'),
  (2, 'A bigger backpack carries more loot home.', 'В большом рюкзаке домой влезет больше добычи.'),
  (3, 'Firearms need ammunition; melee weapons do not.', 'Огнестрелу нужны патроны, холодному оружию нет.'),
  (4, 'The workshop makes what the forest does not give.', 'Мастерская делает то, чего не даёт лес.');

INSERT INTO Locations (id, English, Russian) VALUES
  (1, 'Base', 'База'),
  (2, 'Forest', 'Лес'),
  (3, 'Street', 'Улица');

INSERT INTO Popups (id, English, Russian) VALUES
  (1, 'Welcome, survivor. Go to the forest and see what is left there.', 'Добро пожаловать, выживший. Сходи в лес и посмотри, что там осталось.'),
  (13, 'This is the workshop. Pick a recipe and make it.', 'Это мастерская. Выбери рецепт и создай предмет.'),
  (16, 'Production has started. It takes a while.', 'Производство началось. Это займёт время.'),
  (17, 'Your item is ready. Take it.', 'Предмет готов. Забери его.'),
  (24, 'You can research new weapons now.', 'Теперь можно исследовать новое оружие.'),
  (25, 'Research the shotgun.', 'Исследуй обрез.'),
  (26, 'Well done. Equip your new weapon.', 'Отлично. Возьми новое оружие.'),
  (27, 'Drag the radio into the slot to hand it over.', 'Перетащи рацию в ячейку, чтобы отдать её.'),
  (28, 'The task is done. Take your prize.', 'Задание выполнено. Забери награду.'),
  (2, 'I am the hunter. Find me some meat and I will help you.', 'Я охотник. Найди мне еды, и я помогу тебе.');

INSERT INTO Targets (id, English, Russian) VALUES
  (1, 'Reach the forest', 'Дойти до леса'),
  (2, 'Kill the bandits', 'Убить бандитов'),
  (3, 'Earn 500 rubles', 'Заработать 500 рублей'),
  (16, 'Bring the radio to the trader', 'Принести рацию торговцу'),
  (4, 'Scout the clearing', 'Осмотреть поляну'),
  (5, 'Meet the hunter', 'Встретить охотника'),
  (6, 'Restore the house', 'Восстановить дом'),
  (7, 'Find canned meat', 'Найти тушёнку'),
  (8, 'Bring the radio to the hunter', 'Принести рацию охотнику'),
  (9, 'Bring canned meat to the workshop', 'Принести тушёнку в мастерскую'),
  (10, 'Reach the next level', 'Достичь следующего уровня'),
  (11, 'Cut three trees', 'Срубить три дерева');

INSERT INTO TargetsComplite (id, English, Russian) VALUES
  (1, 'You reached the forest', 'Вы дошли до леса'),
  (2, 'The bandits are gone', 'Бандитов больше нет'),
  (3, 'You earned the money', 'Деньги заработаны'),
  (16, 'The trader has his radio', 'Торговец получил рацию'),
  (4, 'The clearing is scouted', 'Поляна осмотрена'),
  (5, 'You met the hunter', 'Вы встретили охотника'),
  (6, 'The house stands again', 'Дом восстановлен'),
  (7, 'You found the meat', 'Тушёнка найдена'),
  (8, 'The hunter has the radio', 'Охотник получил рацию'),
  (9, 'The workshop has the meat', 'Мастерская получила тушёнку'),
  (10, 'You reached the level', 'Уровень достигнут'),
  (11, 'The trees are down', 'Деревья срублены');

COMMIT;
