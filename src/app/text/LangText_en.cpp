// The complete English screen text table.
#include "app/text/LangText.h"

// Fills the whole table by plain assignments and clears nothing first, so a key dropped from here
// would keep the text of the language shown before. SetLang_en() runs it alone; SetLang_jp() runs
// it as the base and then lays FillJp() over it, so a text changed here also shows in Japanese
// unless FillJp() sets that key. Running it twice gives the same table. A new key belongs here
// even if only the Japanese screen reads it.
void LangText::FillEn(bool android) {
    // A std::string is needed because two character pointers cannot be added with +. Each joined
    // text is a temporary that lives until its set() call returns, which is long enough, since
    // set() copies it.
    const std::string rise = kRise;
    LangText& t = *this;
    t.set("playersurrendered", "Player surrendered");
    t.set("episode", "Episode ");
    // Many sentences are stored in pieces, and the spaces at the edges are part of them. With a 3
    // between these two the result is "Clear this stage to get a 3-star hero. "; trimming a piece
    // would run the words together.
    t.set("add_hero_when_clear", "Clear this stage to get a ");
    t.set("add_hero_when_clear2", "-star hero. ");
    t.set("hire_only", "You can hire ");
    t.set("hire_only2", "Infantries only. ");
    t.set("hire_only3", "Bandits only. ");
    t.set("hire_only5", "Archers only. ");
    t.set("hire_only6", "Villagers and Women only. ");
    t.set("hire_only7", "Cavalries only. ");
    t.set("battle_2_armies", "A battle of 2 armies. ");
    t.set("battle_3_armies", "A battle of 3 armies. ");
    t.set("battle_4_armies", "A battle of 4 armies. ");
    t.set("enemy_castle_hp2", "Enemy's castle has 2x HP. ");
    t.set("enemy_castle_hp3", "Enemy's castle has 3x HP. ");
    t.set("event_ambush", "Beware: your enemy will ambush you. ");
    t.set("event_final_blow", "Beware: your enemy will strike back when nearly beaten. ");
    // The keys ending in _s hold a second, mostly shorter wording of a rule that also has a longer
    // text, so a change to such a rule has to be made in both places.
    t.set("event_ambush_s", "Beware of the ambush of your enemy");
    t.set("event_final_blow_s", "Beware of the strike back of your enemy");
    // The mark is joined in front of the figure, so this reads "Attack/Defense +10% for every 3
    // minutes. ". The percent sign is plain text, not a format code.
    t.set("enemy_up_ad3", "Enemy army's Attack/Defense " + rise + "10% for every 3 minutes. ");
    t.set("enemy_up_money5", "Enemies get $200 for every 5 minutes. ");
    t.set("enemy_up_money3", "Enemies get $200 for every 3 minutes. ");
    t.set("event_enemy_earn_when_someone_out",
          "When a computer castle is destroyed, remaining opponents will get money funding. ");
    t.set("enemy_die_join_remain",
          "When a computer castle is destroyed, its heroes and troops join the remaining opponent. ");
    t.set("enemy_die_join_remain_s",
          "When a computer castle destroyed, their heroes/troops join the remaining opponent. ");
    t.set("enemy_soldier_hp_x2", "Enemy soldiers have double HP. ");
    // The pieces take a number between them, with singular and plural under separate keys. One
    // hero on field and two in reserve read "Enemy heroes: 1 on field, 2 backups. "; with one in
    // reserve the last piece is enemy_backup4.
    t.set("enemy_backup", "Enemy heroes: ");
    t.set("enemy_backup2", " on field, ");
    t.set("enemy_backup3", " backups. ");
    t.set("enemy_backup4", " backup. ");
    // The numbering does not follow the enemy's: here 3 is the singular and 4 the plural for
    // heroes on field, while 1 is the plural and 2 the singular for the reserve. One on field and
    // two in reserve use player_backup, 3 and 1: "You have 1 hero on field, 2 heroes backup. ".
    t.set("player_backup", "You have ");
    t.set("player_backup3", " hero on field, ");
    t.set("player_backup4", " heroes on field, ");
    t.set("player_backup1", " heroes backup. ");
    t.set("player_backup2", " hero backup. ");
    t.set("enemy_team_ally12", "Red and Green army are allied. ");
    t.set("enemy_team_ally1232", "Red and Orange army are allied. ");
    t.set("enemy_team_ally1212", "You and Green allied. Red and Orange allied. ");
    t.set("enemy_team_ally123", "Red, Green, Orange are allied. ");
    // Keys are looked up by their exact spelling. The HP keys write the factor with its dot, as in
    // x1.5, while enemy_attack_x15 below writes the same factor without one. The text gives 1.5x
    // as "50% HP increased".
    t.set("enemy_hp_x1.5", "Enemy heroes have 50% HP increased. ");
    t.set("enemy_hp_x2", "Enemy heroes have double HP. ");
    t.set("enemy_hp_x2.5", "Enemy heroes have 2.5x HP. ");
    t.set("enemy_hp_x3", "Enemy heroes have 3x HP. ");
    t.set("enemy_hp_x4", "Enemy heroes have 4x HP. ");
    t.set("enemy_hp_x5", "Enemy heroes have 5x HP. ");
    t.set("enemy_attack_x15", "Enemy heroes have 1.5x attack. ");
    t.set("enemy_start_money_200", "Enemy army has $200 when started. ");
    t.set("enemy_all_money_200", "All armies has $200 when started. ");
    t.set("enemy_drain_blood", "Enemy heroes have drain blood attack. ");
    t.set("enemy_unlimited_mp", "Enemy heroes have unlimited MP. ");
    t.set("have_2_troop_only", "You have 2 troops only. ");
    t.set("you_can_ally_green", "You can ally with the Green army by giving it $100. ");
    t.set("you_can_ally_green_s", "Ally the Green by giving $100");
    t.set("enemy_cavalry_only", "Enemy hires Cavalries only. ");
    t.set("enemy_regen_hp", "Enemy heroes regenerate HP over time. ");
    t.set("not_allow_choose_enemy", "You cannot choose the heroes of your enemy. ");
    // The \n is stored in the text and splits it in two lines, so a reworded text needs its break
    // placed anew.
    t.set("not_allow_choose_enemy2", "This hero fights for\nyour enemy in this stage");
    t.set("not_allow_choose_enemy_battle", "You cannot choose the heroes of the enemy armies. ");
    t.set("not_allow_choose_enemy2_battle", "This hero fights for\nan enemy army in this battle");
    t.set("time_limit", "Time Limit: ");
    t.set("time_limit2", " min. ");
    t.set("time_used", "Time: ");
    t.set("time_left", "Time Left: ");
    t.set("get_potion_every_defeat1", "Every enemy killed rewards a potion. ");
    t.set("get_potion_every_defeat2", "Every 2 enemies killed rewards a potion. ");
    t.set("get_potion_every_defeat3", "Every 3 enemies killed rewards a potion. ");
    // The 7 seconds are typed into the key, this text and its _s form. Nothing here reads the time
    // from the rule itself, so the wording does not follow a change of the rule. The same holds
    // for the amounts and minutes in the other rule texts.
    t.set("player_hp_lose_if_no_hit_for_7s", "Your hero loses HP if you don't hit an enemy for 7s. ");
    t.set("player_hp_lose_if_no_hit_for_7s_s", "HP drops if you don't attack in 7s");
    t.set("player_hp_drop_slowly", "HP drops slowly");
    t.set("player_mp_stop", "Your hero does not regenerate MP. ");
    t.set("player_mp_stop_and_gain_by_attack", "Your hero does not regenerate MP, but gains MP by attacks. ");
    t.set("player_mp_stop_and_gain_by_attack_s", "You can only gain MP by attacks");
    t.set("player_mp_stop_if_no_hit_for_7s", "Your MP stops recovering if you don't hit an enemy for 7s. ");
    t.set("player_mp_stop_if_no_hit_for_7s_s", "MP stops recovering if you don't attack in 7s");
    t.set("player_mp_lose_if_no_hit_for_7s", "Your hero loses MP if you don't hit an enemy for 7s. ");
    t.set("player_mp_lose_if_no_hit_for_7s_s", "You MP drops if you don't attack in 7s");
    t.set("player_mp_lose_when_hit", "Your hero loses MP when being hit. ");
    t.set("player_mp_lose_when_hit_s", "Player MP drops when being hit. ");
    t.set("player_no_jump", "Jumping is forbidden for player. ");
    t.set("player_no_guard", "Guard is forbidden for player. ");
    t.set("enemy_will_ally_at_middle", "Red and Green army will ally at the 8th minute. ");
    t.set("enemy_will_ally_at_middle4", "Red and Orange army will ally at the 8th minute. ");
    t.set("player_fix_money_1000", "You have $1000 only: your castle and gold mines make no money. ");
    t.set("player_fix_money_500", "You have $500 only: your castle and gold mines make no money. ");
    t.set("player_soldier_hp_x0.5", "Your soldiers have half HP. ");
    t.set("enemy_will_ally_at_middle_s", "Red & Green allied at the 8th min. ");
    t.set("enemy_will_ally_at_middle4_s", "Red & Orange allied at the 8th min. ");
    // This one short text names no amount, so it fits both the $1000 and the $500 rule above.
    t.set("player_fix_money_s", "Your castle & gold mines don't make money in this battle");
    t.set("player_soldier_hp_x0.5_s", "HP of your soldiers halved");
    t.set("rule0", "----");
    // The numbers of the rule texts run parallel to playingmode0 to playingmode7 further down:
    // rule4 speaks of castles and playingmode4 is "Battle", rule7 promises 3 cards and
    // playingmode7 is "Training". Renumbering one row means renumbering the other.
    t.set("rule1", "Defeat every enemy hero to win. ");
    t.set("rule2", "Defeat every enemy to complete the mission. ");
    t.set("rule3", "Follow the story and defeat the enemies in your way. ");
    t.set("rule4",
          "Destroy the enemy castles to win. Your castle and gold mines earn money to hire troops. ");
    t.set("rule5", "Defeat your opponents one after another. ");
    t.set("rule6", "The last team standing wins. ");
    t.set("rule7", "Defeat as many enemies as you can. Win to get 3 cards. ");
    t.set("back", "Back");
    t.set("randomchoose", "Random");
    t.set("choosethishero", "Choose\nthis Hero");
    t.set("choosethiscard", "Choose\nthis Card");
    t.set("choosenocard", "Do not use\nany card");
    t.set("thiscardcannot", "This card cannot be\nused in ");
    t.set("thiscardcannot2", "");
    t.set("thiscardneeds2onfield", "This card can only be\nused when there are 2 or\nmore heroes on field");
    t.set("usemagiccard", "Use Card");
    t.set("choosetheplayer", "Choose your hero");
    t.set("chooseyourteammate", "Choose your teammate");
    t.set("chooseyourbackup", "Choose your backup");
    // The bracket opened here is closed by the next key, so a 2 between them gives "Choose
    // teammate (2)".
    t.set("choose_", "Choose teammate (");
    t.set("_teammate", ")");
    t.set("choose_backup", "Choose backup (");
    t.set("choose_backup1", ")");
    // The keys use one ending for every number: 3 is found under "3th", not "3rd". The values are
    // bare numerals.
    t.set("1th", "1");
    t.set("2th", "2");
    t.set("3th", "3");
    t.set("4th", "4");
    t.set("5th", "5");
    t.set("6th", "6");
    t.set("7th", "7");
    t.set("8th", "8");
    t.set("player", "Player");
    t.set("teammate", "Teammate");
    t.set("enemy", "Enemy");
    t.set("ally", "Ally");
    t.set("backup", "Backup");
    t.set("win", "Win");
    t.set("lose", "Lose");
    t.set("die", "Down");
    t.set("wingame", "Stage Clear!");
    t.set("losegame", "Game Over");
    t.set("attack", "Attack");
    t.set("herokill", "Hero Kill");
    t.set("soldierkill", "Soldier Kill");
    t.set("expgained", "Exp Gained");
    t.set("status", "Status");
    t.set("chooseheroes", "Choose your heroes");
    t.set("choosehero", "Choose your hero");
    t.set("card", "Card");
    t.set("notusingcard", "Not using\nany card");
    t.set("nocardtouse", "No card\nto use");
    t.set("taptostart", "Tap to start");
    t.set("taptochoosecard", "Tap to choose a card");
    t.set("taptochoosehero", "Tap to\nchoose a hero");
    t.set("taptochoosehero_1line", "Tap to choose a hero");
    t.set("cancel", "Cancel");
    t.set("taponhero", "Tap on any hero\nto see the details");
    t.set("taponcard", "Tap on any card\nto see its info");
    t.set("unlock_a_hero", "Unlock a hero");
    t.set("get_a_card", "Get a card");
    t.set("herolockedname", "???");
    t.set("heronotown", "You do not have this hero yet");
    // The first two pieces enclose a count, as in "You have 3 of this card", while youhavecard2 is
    // a whole sentence for a card not held and takes no number.
    t.set("youhavecard0", "You have ");
    t.set("youhavecard1", " of this card");
    t.set("youhavecard2", "You do not have this card");
    // The texts are keyed by a number from 0 to 19, so changing their order here has no effect on
    // a lookup, but changing a number gives a card another's description. The figures are typed
    // in, and a change to a card's effect must be repeated here.
    t.set("card_desc_0", "Attack of your hero " + rise + "20%");
    t.set("card_desc_1", "Attack of your hero " + rise + "40%");
    t.set("card_desc_2", "Defense of your hero " + rise + "20%");
    t.set("card_desc_3", "Defense of your hero " + rise + "40%");
    // The mark stands before the HP figure because it is a gain, and not before the MP figure: the
    // line reads "HP +25% and MP 100% for 20s".
    t.set("card_desc_4",
          "When one of your heroes falls, the others get HP " + rise + "25% and MP 100% for 20s");
    t.set("card_desc_5", "Attack/Defense of your heroes " + rise + "25%");
    t.set("card_desc_6", "After its first hit, your hero is invincible for 30s");
    t.set("card_desc_7", "When its HP runs low, your hero keeps MP 100% for 40s");
    t.set("card_desc_8", "When its HP runs low, your hero is invincible for 30s");
    t.set("card_desc_9", "When its HP runs low, your hero gets HP " + rise + "35%");
    t.set("card_desc_10", "When its HP runs low, your hero gets HP " + rise + "100%");
    t.set("card_desc_11", "MP of your hero recovers 2x faster");
    t.set("card_desc_12", "MP of your hero recovers 10x faster");
    t.set("card_desc_13", "Your hero has 24 lives");
    t.set("card_desc_14", "Attack/Defense of your army " + rise + "30%");
    t.set("card_desc_15", "Your castle has 3x HP");
    t.set("card_desc_16", "Your hero gains HP by attacking");
    t.set("card_desc_17", "The enemy army gets dizzy");
    t.set("card_desc_18", "You get $120 more to start with");
    t.set("card_desc_19", "Kill an enemy hero to steal $20 when you have less money");
    // Each mode name is stored twice, under a word and under playingmode with its number; "vs"
    // goes with playingmode6. FillGb() and FillJp() repeat the same pairs, so renaming a mode
    // means changing both keys in every fill.
    t.set("tutorial", "Tutorial");
    t.set("playingmode0", "Tutorial");
    t.set("duel", "Duel");
    t.set("playingmode1", "Duel");
    t.set("mission", "Mission");
    t.set("playingmode2", "Mission");
    t.set("story", "Story");
    t.set("playingmode3", "Story");
    t.set("battle", "Battle");
    t.set("playingmode4", "Battle");
    t.set("tournament", "Tournament");
    t.set("playingmode5", "Tournament");
    t.set("vs", "Team Fight");
    t.set("playingmode6", "Team Fight");
    t.set("training", "Training");
    t.set("playingmode7", "Training");
    t.set("training_desc", "Fight to get 3 cards");
    t.set("locked", "Locked");
    // The overlays set act1 to act8 but not this key, so the Japanese screen shows "None" from
    // here.
    t.set("act0", "None");
    t.set("act1", "Act 1");
    t.set("act2", "Act 2");
    t.set("act3", "Act 3");
    t.set("act4", "Act 4");
    t.set("act5", "Act 5");
    t.set("act6", "Act 6");
    t.set("act7", "Act 7");
    t.set("act8", "Act 8");
    t.set("act8_alert", "You have reached the last act. New acts are coming soon!");
    t.set("act8_msg", "New acts are coming soon.\nStay tuned!");
    t.set("heroes", "Heroes");
    t.set("cards", "Cards");
    t.set("friends", "Friends");
    t.set("options", "Options");
    t.set("fight", "Fight!");
    t.set("go", "Go!");
    t.set("resume", "Resume");
    t.set("quit", "Quit");
    t.set("surrender", "Surrender");
    t.set("restart", "Restart");
    t.set("done", "Done");
    t.set("playagain", "Play Again");
    t.set("nextstage", "Next Stage");
    t.set("surequit", "Are you sure you want to quit?");
    t.set("suresurrender", "Are you sure you want to surrender?");
    t.set("surerestart", "Are you sure you want to restart?");
    t.set("gamepaused", "Game Paused");
    t.set("ok", "OK");
    t.set("backtomap", "Back to Map");
    t.set("herolist", "Hero List");
    t.set("cardlist", "Card List");
    t.set("level", "Level");
    t.set("cleared", "Cleared");
    t.set("exp", "Exp");
    t.set("specialmove", "Special Moves");
    // The level goes behind this piece: level 5 gives "Unlock a special move at Level 5".
    t.set("nextmoveup", "Unlock a special move at Level ");
    // This assignment must stay. FillGb() stores the end of its sentence under this key, and
    // without the line that Chinese ending would still follow the level after a switch from gb to
    // en.
    t.set("nextmoveup2", "");
    t.set("choosegamemode", "Choose a game mode");
    t.set("thisactislocked", "This act is locked.\nClear the story of the act before it.");
    // The value must be stored as a bool. flag() reads nothing else, so the text "true" set with
    // set() would come back as false; in turn, text() finds no text under this key.
    t.setFlag("thismodeislocked0", true);
    // The space in front shows that a name comes before this piece. A full message reads "Battle
    // is locked until you clear stage 3 of Mission.", where the part after "clear" has the form of
    // the stage texts below.
    t.set("thismodeislocked1", " is locked until you clear ");
    t.set("thismodeislocked2", ".");
    // The marks <s> and <m> are stored as typed, and nothing in this table replaces them. A
    // rewording may move them but should keep their spelling.
    t.set("stage-", "stage <s> of <m>");
    t.set("stage-all", "all stages of <m>");
    t.set("thisstageislocked", "This stage is locked until you clear ");
    // The pieces join as "Stage 4 of Duel is unlocked!". The ending exists under two keys with the
    // same English words, so both need the same edit.
    t.set("stageunlocked", "Stage ");
    t.set("stageunlocked2", " of ");
    t.set("stageunlocked3", " is unlocked!");
    t.set("stageunlocked4", " is unlocked!");
    t.set("modecleared", "You have cleared all stages of ");
    t.set("modecleared2", "!");
    t.set("actunlocked", "");
    t.set("actunlocked2", " is unlocked!");
    t.set("storymodeislocked1", "Story mode is locked.\nClear the other modes of this act first.");
    t.set("storymodeislocked2", "Story mode is locked.\nClear the other modes of this act to open it.");
    t.set("storymodeislocked3", "Story mode is locked.\nClear every other mode of this act to open it.");
    // The \n ends the first line after "LOCKED"; the waiting time starts the second line, and the
    // next key closes it with " to wait".
    t.set("trainingmodeleft1", "LOCKED\n");
    t.set("trainingmodeleft2", " to wait");
    // The 4 hours are fixed words here and do not follow a change of the real waiting time.
    t.set("trainingwillunlock", "Training mode will open again in 4 hours.");
    t.set("trainingunlocked", "Training mode is open!\nFight to get 3 cards.");
    // This is a name and not wording to translate. FillGb() replaces it with "bmps_gb" and
    // FillJp() with "bmps_jp", so it has to be set here for a switch back to English to restore
    // the plain name.
    t.set("bmps", "bmps");
    t.set("font", "Arial");
    // The key is present but holds null: has() returns true, while text() returns nothing and
    // flag() returns false. Leaving the line out would make the key absent in a table filled from
    // empty.
    t.setNull("bold");
    t.set("loading", "Loading... ");
    // This wording names no cause. The four keys after it each add one: a full disk, a folder that
    // refuses writing, something in the way, or a file that cannot be replaced.
    t.set("save_failed", "Your progress could not be saved.\nThe game saves again with your next change.");
    t.set(
        "save_failed_full",
        "Your progress could not be saved:\nthe disk is full.\nThe game saves again with your next change.");
    // The compiler joins neighbouring literals with nothing between them. The space before the
    // closing quote after "again" is therefore needed; without it the message would read
    // "againwith".
    t.set("save_failed_denied",
          "Your progress could not be saved:\nthe data folder does not allow writing.\nThe game saves again "
          "with your next change.");
    t.set("save_failed_blocked",
          "Your progress could not be saved:\na file or folder is in the way in the data folder.\nThe game "
          "saves again with your next change.");
    // The mark <f> has a line to itself, so that a file name put in its place does not lengthen
    // the words around it. Here it is stored as typed.
    t.set("save_failed_file",
          "Your progress could not be saved:\nthe file <f>\nin the data folder cannot be replaced.\nThe game "
          "saves again with your next change.");
    t.set("save_restored", "Your saved progress was damaged.\nIt was restored from the save before it.");
    // The sentence stops at "as" on purpose of its grammar: the name of the kept file has to
    // follow. No space is stored after the last word. settings_lost below ends in the same way.
    t.set("save_lost",
          "Your saved progress was damaged and could not be restored:\nthe game starts anew. The damaged "
          "file was kept\nin the data folder as");
    t.set("settings_restored", "Your settings were damaged.\nThey were restored from the save before them.");
    t.set("settings_lost",
          "Your settings were damaged and could not be restored:\nthe defaults are used. The damaged file "
          "was kept\nin the data folder as");
    // There are two endings for one beginning: with load_failed2 the message invites a tap to go
    // back, with load_failed_end it only closes the sentence.
    t.set("load_failed", "Cannot load the file ");
    t.set("load_failed2", ". Tap to go back.");
    t.set("load_failed_end", ".");
    t.set("pleasewait", "Please wait...");
    t.set("congratulations", "Congratulations!");
    // The quotation marks around a card name are split between the pieces, one at the end of the
    // first and one at the start of the last.
    t.set("getcard1", "You got the card \"");
    t.set("getcard2", "\"!");
    // Pieces 1 to 3 enclose two different names, as in: You got the cards "A" and "B"! Pieces 4
    // and 5 serve two copies of one card: You got 2 cards of "A"!
    t.set("get2card1", "You got the cards \"");
    t.set("get2card2", "\" and \"");
    t.set("get2card3", "\"!");
    t.set("get2card4", "You got 2 cards of \"");
    t.set("get2card5", "\"!");
    t.set("getcards", "You got the cards above as your reward!");
    t.set("gethero1", "You are rewarded with the ");
    t.set("gethero2", "-star hero: ");
    t.set("gethero3", "");
    t.set("referral_code", "Code:");
    t.set("more..", "How?");
    t.set("referral_text", "Get heroes faster by referring friends");
    t.set("rate_text", "Enjoying Tollvane? Please rate it!");
    t.set("howitworks", "How it works");
    t.set("ReferFriends", "Refer Friends");
    t.set("YourCode", "Your referral code");
    t.set("ShareCode", "Share your code with your friends");
    t.set("EnterCodeFromFriend", "Enter a code from a friend");
    t.set("CodeFromFriend", "Code from a friend: ");
    t.set("CodeFromFriend2", "");
    t.set("peopleEnterCode1", "Friends who entered your code: ");
    t.set("peopleEnterCode2", "");
    t.set("viewList", "View the list");
    t.set("howitworksTitle", "How it works");
    // The leading \n leaves an empty line above the text. The acts and stars are paired in order:
    // Act 1 gives 3 stars, Act 3 gives 4 and Act 5 gives 5.
    t.set("howitworksContent",
          "\nShare your referral code with your friends.\n"
          "When a friend enters your code, you both get a 3-star hero.\n"
          "When your friend clears Act 1, Act 3 and Act 5,\n"
          "you get a 3-star, a 4-star and a 5-star hero.");
    t.set("shareMycodeNow", "Share my code now");
    t.set("doyouhavecode", "Do you have a referral code from a friend?");
    t.set("yesihave", "Yes, I have");
    t.set("notyet", "Not yet");
    t.set("entercodetop", "Enter the code from your friend:");
    t.set("confirm", "Confirm");
    t.set("surecode", "Are you sure?\nA code can be entered only once.");
    t.set("iamsure", "I'm sure");
    t.set("entername", "Please enter your display name:");
    t.set("ReferralCode", "Referral Code");
    t.set("connectserver", "Connecting to the server...");
    t.set("notconnect", "Cannot connect to the server.\nPlease try again later.");
    t.set("code_refused", "The server did not accept this code.");
    t.set("being_referred_bonus", "A bonus for being referred by a friend!");
    t.set("get_all_3_star_hero_already", "You have every 3-star hero already,\nso you get 3 cards instead!");
    t.set("ReferredFriends", "Referred Friends");
    t.set("Displayname", "Display Name");
    t.set("notentered", "not entered");
    t.set("referredCleared1", "Your friend ");
    t.set("referredCleared2", " has cleared ");
    t.set("referredCleared3", "!");
    t.set("ActCleared", "Act Cleared");
    t.set("noname", "(no name)");
    t.set("use_my_code", "Use my code in Tollvane and get a hero!");
    // The referral code goes between this piece and share_msg2, which bring the spaces on either
    // side of it.
    t.set("share_msg", "Come and fight with me in Tollvane! Enter my referral code ");
    t.set("share_msg2", " and we both get a hero.");
    t.set("share_title", "Tollvane");
    t.set("share_url", "https://tollvane.example/");
    t.set("no_twitter", "!It seems like you don't have Twitter installed in this device.");
    t.set("no_facebook", "!It seems like you don't have Facebook installed in this device.");
    t.set("no_weibo", "!It seems like you don't have Weibo installed in this device.");
    t.set("comeback_notification", "Your heroes are waiting for you. Come back and fight!");
    t.set("training_notification", "Training mode is open again. Come and get 3 cards!");
    t.set("game_title", "Tollvane");
    t.set("ratenow", "Like this game?  Rate it now!");
    t.set("details", "Details");
    t.set("done_tutorial", "Done");
    // These two labels are the only entries that depend on android. The arrow stands on the outer
    // side of each word, after "Next" and before "Prev", in both forms.
    t.set("tutorial_next", android ? "Next >" : "Next \u25B6");
    t.set("tutorial_prev", android ? "< Prev" : "\u25C0 Prev");
    // These titles belong to the tutorial_how_ texts with the same numbers at the end of the
    // table, from 1 to 10. A page that is added or moved needs both.
    t.set("tutorial_1", "Controls");
    t.set("tutorial_2", "Status Bars");
    t.set("tutorial_3", "Dodging and Jumping");
    t.set("tutorial_4", "Lying Down and Grabbing");
    t.set("tutorial_5", "Riding");
    t.set("tutorial_6", "Commanding Teammates");
    t.set("tutorial_7", "Battle Mode");
    t.set("tutorial_8", "Battle Facilities");
    t.set("tutorial_9", "Dividing the Troop");
    t.set("tutorial_10", "Dividing the Troop: Examples");
    t.set("intro_w", "You have just completed ");
    t.set("intro_1", "Congratulations!\nYou have just completed\nthe Duel Mode of Act 1.");
    t.set("intro_2", "Other game modes will\nbe unlocked as you\ncleared more stages.");
    t.set("intro_3", "Now you can tap on this button\nto enter the Mission mode");
    t.set("next", "Next");
    t.set("levelup", "Level Up!");
    t.set("level_s1", "Lv ");
    t.set("level_s2", "");
    t.set("costs", "Cost: ");
    t.set("nocost", "No cost");
    t.set("SoundEffect", "Sound Effect");
    t.set("BackgroundMusic", "Background Music");
    t.set("Language", "Language");
    t.set("Difficulty", "Difficulty");
    t.set("Normal", "Normal");
    t.set("Crazy", "Crazy");
    t.set("ON", "ON");
    t.set("OFF", "OFF");
    // The keys are language codes, the two that RotateLanguage() switches between.
    t.set("en", "English");
    t.set("b5", "\u4E2D\u6587");
    // <p> marks the place of a package name. MissingFontPackage() works out such a name for the
    // current language; this table only stores the mark.
    t.set("font_missing", "No font for English: install <p>");
    t.set("modify", "Modify");
    t.set("input", "Input");
    t.set("win_rate", "Win Rate");
    t.set("stat_win", "Win");
    t.set("stat_lose", "Lose");
    t.set("stat_time", "Play Time");
    t.set("hours", "hours");
    t.set("mins", "mins");
    t.set("option_YourCode", "Your Code");
    t.set("share", "Share");
    t.set("updatenow", "A new version of Tollvane is out. Please update now.");
    t.set("update", "Update Now");
    t.set("later", "Later");
    t.set("cannotsurrender", "You cannot surrender: your army has no castle standing");
    // What to press on each tutorial page: the window's keys beside the on-screen buttons.
    t.set("tutorial_how_1",
          "Move: W A S D or the stick. Attack: J or the sword button. Jump: K or the arrow button. "
          "Guard: I or the shield button. Special moves: click or tap their round buttons.");
    // The colours are described in words only, so a bar drawn in another colour needs this text
    // changed as well.
    t.set("tutorial_how_2",
          "Under each fighter: red is HP, blue is MP, white is stamina. Special moves cost MP; running "
          "and rolling cost stamina.");
    t.set("tutorial_how_3",
          "Jump: K or the arrow button. Run: a direction twice (D D). While running, I or the shield "
          "button rolls under a blow and K leaps.");
    t.set("tutorial_how_4",
          "Knocked down? A A or D D rolls you away. Walk into a dizzy foe to grab him: J hits him, a "
          "direction with J throws him. A boss kept at his last HP falls only to a throw.");
    t.set("tutorial_how_5",
          "Walk or jump onto a free horse to ride it. J attacks from the saddle; K jumps off.");
    // The four directions given here are the orders that pages 9 and 10 build on, so their letters
    // must agree on all three pages.
    t.set("tutorial_how_6",
          "Press C or the CMD button, then a direction: S calls your team to you, W lets them roam, A "
          "or D sends them left or right.");
    t.set("tutorial_how_7",
          "Each army has a castle. Lead your soldiers to the enemy castle and strike it with J or the "
          "sword button: razing it wins the battle, and losing your own castle loses it.");
    t.set("tutorial_how_8",
          "Your castle and the gold mines you hold earn money. Click or tap a HIRE card at the top to hire "
          "its troop for the price shown; AUTO rehires kinds that run out.");
    // The order of steps matters: C or CMD comes first, then the switch from ALL to HALF, and only
    // then the direction that sends the order.
    t.set("tutorial_how_9",
          "Press C or CMD, then click or tap ALL above it to make it HALF: your next order (S, W, A or "
          "D) goes to one half of your troop; the other half keeps its last order.");
    // Both examples use the rule of page 9 that the other half keeps its last order. After ALL and
    // S everyone is called to you; HALF and D then moves one half, while the other still follows S
    // and stays.
    t.set("tutorial_how_10",
          "ALL and S call the whole troop to you; then HALF and D send one half ahead, the other stays "
          "by you. Or ALL and D send all ahead; then HALF and S call one half back.");
}
