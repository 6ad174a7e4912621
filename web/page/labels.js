// What a player reads on the game's UI objects: the game names them for
// its scripts ("ResumeButton", "TotalKills"); the page shows the words a
// player expects, and the game's own texts wherever the game gives one.

const NAMES = {
  PlayButton: 'Play',
  FreeRoamButton: 'Free roam',
  SettingsButton: 'Settings',
  QuitButton: 'Quit',
  RateButton: 'Rate us',
  MoreAppsButton: 'More games',
  FacebookButton: 'Facebook',
  YoutubeButton: 'YouTube',
  LeaderboardButton: 'Leaderboard',
  BackToMenuButton: 'Back',
  ResumeButton: 'Resume',
  HomeButton: 'Main menu',
  ResetButton: 'Reset progress',
  CloseSettingsButton: 'Close',
  CloseShop: 'Close',
  ReviveButton: 'Revive',
  NoButton: 'No',
  PauseButton: 'Pause',
  BuyButton: 'Shop',
  MountButton: 'Mount',
  JumpButton: 'Jump',
  CameraModeButton: 'Camera',
  CameraHeightUpButton: 'Camera up',
  CameraHeightDownButton: 'Camera down',
  LowQualityButton: 'Low quality',
  MediumQualityButton: 'Medium quality',
  HighQualityButton: 'High quality',
  LowResolutionButton: 'Low resolution',
  MediumResolutionButton: 'Medium resolution',
  HighResolutionButton: 'High resolution',
  SoundButton: 'Sound',
  HorizontalSensitivity: 'Camera sensitivity, across',
  VerticalSensitivity: 'Camera sensitivity, up and down',
  ResolutionDropdown: 'Resolution',
  TextureDropdown: 'Textures',
  TotalKills: 'Total kills',
  SessionKills: 'Kills this session',
  SessionTime: 'Time played',
  TotalKillsFailed: 'Total kills',
  SessionKillsFailed: 'Kills this session',
  SessionTimeFailed: 'Time played',
  PauseMenu: 'Paused',
  SettingsPanel: 'Settings',
  ShopPanel: 'Shop',
  LevelSelection: 'Choose a level',
  FreePlayDeathPanel: 'You died',
  RateUsPanel: 'Enjoying the game?',
  MenuShop: 'Shop',
  MainPanel: 'Frostline',
  HealthBar: 'Health',
  StaminaBar: 'Stamina',
  HungerBar: 'Hunger',
  ThirstBar: 'Thirst',
};

// The words for an object named `name`; names the page does not know are
// split into words ("BuyRevolverRounds" reads "Buy revolver rounds").
export function labelOf(name) {
  if (NAMES[name]) return NAMES[name];
  const words = name.replace(/Button$/, '').replace(/^Menu(?=[A-Z])/, '').replace(/([a-z])([A-Z])/g, '$1 $2').trim();
  return words.charAt(0) + words.slice(1).toLowerCase();
}

// Whether an object is a figure that a label names (a label whose text is a number or a time).
export function isFigure(node) {
  return node.text !== undefined && /^-?\d+( m)?$/.test(node.text) && !!NAMES[node.name];
}
