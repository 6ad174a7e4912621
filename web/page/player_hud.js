// The player's HUD over the 3D view, as a phone game lays it out: the coins,
// the grenades and the bars with their values at the top left, the level's
// goal in words and the distance to it at the top, the game's pointer to
// the goal as an arrow at the screen's edge when the goal is out of sight,
// and the game's own off-screen enemy pointer as a red one,
// round buttons with icons and labels at the bottom right, the stick's
// knob under the left thumb, and the banners of a won level, of WASTED and
// of the game's end. Buttons that are the game's own (jump, mount, the
// camera's) press the game's HUD button, and are shown while it is shown;
// the others are the player's input buttons.

import { icon } from './icons.js';
import { labelOf } from './labels.js';

const ACTIONS = [
  { label: 'Fire', icon: 'fire', input: 'Fire', big: true },
  { label: 'Aim', icon: 'aim', input: 'AimHigh', title: 'held: shots go for the head' },
  { label: 'Grenade', icon: 'grenade', input: 'Throw' },
  { label: 'Jump', icon: 'jump', game: 'JumpButton' },
  { label: 'Mount', icon: 'horse', game: 'MountButton' },
  { label: 'Pick up', icon: 'hand', input: 'PickUp', title: 'held: walks to the nearest pickup within 3 m' },
  { label: 'Knife', icon: 'knife', input: 'Melee' },
  { label: 'Camera', icon: 'camera', game: 'CameraModeButton' },
  { label: 'Camera up', icon: 'up', game: 'CameraHeightUpButton' },
  { label: 'Camera down', icon: 'down', game: 'CameraHeightDownButton' },
];
const CORNER = [
  { label: 'Pause', icon: 'pause', game: 'PauseButton' },
  { label: 'Shop', icon: 'shop', game: 'BuyButton' },
];
const LAST_LEVEL = 20;
// The arrow keeps this far in from the screen's edge.
const EDGE_MARGIN_PX = 44;

// The first shown UI object named `name` in the snapshot's trees.
export function findNode(trees, name) {
  for (const node of trees ?? []) {
    if (node.name === name) return node;
    const found = findNode(node.children, name);
    if (found) return found;
  }
  return null;
}

function nodesWithRole(trees, role, into = []) {
  for (const node of trees ?? []) {
    if (node.role === role) into.push(node);
    nodesWithRole(node.children, role, into);
  }
  return into;
}

// "Supply Crate 1", "Supply Crate 2" -> "crates".
function nounOf(names) {
  const last = (names?.[0] ?? 'item').replace(/\s*\d+$/, '').split(' ').pop().toLowerCase();
  return last.endsWith('s') ? last : `${last}s`;
}

// The level's goal in words.
export function objectiveOf(level) {
  switch (level.goal) {
    case 'finalPoint': return 'Reach the final point';
    case 'kill': return `Kill ${level.kills.of} enemies: ${level.kills.left} left`;
    case 'pickUp': return `Pick up ${level.pickups.of} ${nounOf(level.pickupNames)}: ${level.pickups.left} left`;
    case 'cutScene': return 'Watch the story unfold';
    default: return 'Follow the story';
  }
}

// "Level03 Bandits at the Ford" -> "Bandits at the Ford".
const titleOf = (level) => level.name.replace(/^Level\s*\d+\s*/, '');

export class PlayerHud {
  constructor(root, { input, press }) {
    this.root = root;
    this.input = input;
    this.press = press;
    this.state = null;
    this.coinsAtStart = new Map(); // level id -> coins when it was first seen
    this.buttons = new Map(); // action -> element
    this.build();
  }

  build() {
    const el = (tag, className, parent = this.root) => {
      const e = document.createElement(tag);
      e.className = className;
      parent.append(e);
      return e;
    };
    const status = el('div', 'status');
    this.coins = el('div', 'figure coins', status);
    this.coins.append(icon('coin'), el('span', 'value', this.coins));
    this.grenades = el('div', 'figure grenades', status);
    this.grenades.append(icon('grenade'), el('span', 'value', this.grenades));
    this.bars = el('div', 'bars', status);
    const goal = el('div', 'goal');
    this.title = el('div', 'title', goal);
    this.objective = el('div', 'objective', goal);
    this.objective.setAttribute('aria-live', 'polite');
    this.distance = el('div', 'distance', goal);
    this.mode = el('div', 'mode', goal);
    this.arrow = el('div', 'edge-arrow');
    this.arrow.append(icon('arrow'));
    this.arrow.hidden = true;
    this.enemyArrow = el('div', 'edge-arrow enemy');
    this.enemyArrow.title = 'an enemy out of sight';
    this.enemyArrow.append(icon('arrow'));
    this.enemyArrow.hidden = true;
    const corner = el('div', 'corner');
    for (const action of CORNER) corner.append(this.button(action));
    this.mapButton = this.button({ label: 'Map', icon: 'map', title: 'the testers\' map and inspector (M)' });
    corner.append(this.mapButton);
    const actions = el('div', 'actions');
    for (const action of ACTIONS) actions.append(this.button(action));
    this.knob = el('div', 'stick-knob');
    this.knob.hidden = true;
    this.banner = el('div', 'banner');
    this.banner.setAttribute('role', 'status');
    this.banner.hidden = true;
  }

  button(action) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = `round${action.big ? ' big' : ''}`;
    b.dataset.action = action.label;
    if (action.title) b.title = action.title;
    const caption = document.createElement('span');
    caption.className = 'label';
    caption.textContent = action.label;
    b.append(icon(action.icon), caption);
    if (action.input) {
      const hold = (down) => (e) => {
        e.preventDefault();
        if (b.classList.contains('held') === down) return;
        b.classList.toggle('held', down);
        this.input.button(action.input, down);
      };
      b.addEventListener('pointerdown', hold(true));
      for (const type of ['pointerup', 'pointerleave', 'pointercancel']) b.addEventListener(type, hold(false));
    } else if (action.game) {
      b.addEventListener('click', () => {
        const node = findNode(this.state?.ui, action.game);
        if (node) this.press(node.id);
      });
    }
    this.buttons.set(action, b);
    return b;
  }

  show(state) {
    this.state = state;
    const level = state.world.level;
    const playing = state.world.items.some((i) => i.kind === 'player');
    this.root.classList.toggle('playing', playing);
    for (const [action, b] of this.buttons) {
      if (action.game) {
        const node = findNode(state.ui, action.game);
        b.hidden = !node;
        b.classList.toggle('locked', !!node && !node.button?.interactable);
      } else if (action.input) {
        b.hidden = !playing;
      }
    }
    const coins = nodesWithRole(state.ui, 'coins')[0];
    this.coins.hidden = !coins || !playing;
    if (coins) this.coins.querySelector('.value').textContent = coins.text;
    const grenades = findNode(state.ui, 'GrenadeCount');
    this.grenades.hidden = !grenades || !playing;
    if (grenades) this.grenades.querySelector('.value').textContent = grenades.text;
    this.showBars(playing ? nodesWithRole(state.ui, 'bar') : []);
    this.showGoal(level, state);
    this.showBanner(level, coins ? Number(coins.text) : null);
  }

  showBars(bars) {
    const key = bars.map((b) => b.name).join();
    if (this.bars.dataset.key !== key) {
      this.bars.replaceChildren(...bars.map((b) => {
        const row = document.createElement('div');
        row.className = `bar ${b.name}`;
        row.dataset.name = b.name;
        row.innerHTML = '<span class="name"></span><span class="track"><span class="fill"></span></span><span class="value"></span>';
        row.querySelector('.name').textContent = labelOf(b.name);
        return row;
      }));
      this.bars.dataset.key = key;
    }
    bars.forEach((b, i) => {
      const row = this.bars.children[i];
      const { min, max, value } = b.slider;
      const share = Math.max(0, Math.min(1, (value - min) / (max - min || 1)));
      row.querySelector('.fill').style.width = `${share * 100}%`;
      row.querySelector('.value').textContent = `${Math.round(value)}`;
      row.classList.toggle('low', share < 0.3);
    });
  }

  showGoal(level, state) {
    this.title.hidden = this.objective.hidden = !level;
    if (level) {
      this.title.textContent = `Level ${level.number} · ${titleOf(level)}`;
      this.objective.textContent = objectiveOf(level);
    }
    const label = findNode(state.ui, 'DistanceLabel');
    this.distance.hidden = !level?.destination || !label?.text;
    if (label?.text) this.distance.textContent = `Final point: ${label.text}`;
    const auto = findNode(state.ui, 'AutoModeLabel');
    const swipe = findNode(state.ui, 'SwipeModeLabel');
    const warning = findNode(state.ui, 'AutoModeWarningText');
    this.mode.hidden = !(auto || swipe || warning);
    this.mode.textContent = warning ? warning.text : `Camera: ${(auto ?? swipe)?.text ?? ''}`;
    this.mode.classList.toggle('warning', !!warning);
  }

  showBanner(level, coins) {
    let text = null;
    if (level) {
      if (!this.coinsAtStart.has(level.id) && coins !== null) this.coinsAtStart.set(level.id, coins);
      if (level.won) {
        const earned = coins === null ? 0 : coins - (this.coinsAtStart.get(level.id) ?? coins);
        text = level.number === LAST_LEVEL
          ? ['The End', 'You rode the whole frontier. Back to the main menu…']
          : [`Level ${level.number} complete!`, `+${earned} coins`];
      }
    }
    this.banner.hidden = !text;
    if (text && this.banner.dataset.text !== text.join()) {
      this.banner.replaceChildren(...text.map((t, i) => Object.assign(document.createElement(i ? 'p' : 'h2'), { textContent: t })));
      this.banner.dataset.text = text.join();
    }
    this.banner.classList.toggle('game-end', level?.number === LAST_LEVEL);
  }

  // Each frame: the arrow to the goal when it is out of sight, and the
  // game's pointer to an enemy out of sight, turned as its script turns it.
  point(camera) {
    const level = this.state?.world.level;
    const goal = level?.destination && !level.won ? level.destination : null;
    this.edgeArrow(this.arrow, camera, goal && [goal[0], goal[1] + 2, goal[2]]);
    this.edgeArrow(this.enemyArrow, camera, this.enemyPointed());
  }

  // Where the game's off-screen pointer points: along its facing, as far as
  // the enemy it names stands; none while it names no living enemy.
  enemyPointed() {
    const items = this.state?.world.items ?? [];
    const pointer = items.find((i) => i.kind === 'pointer' && i.targetEnemy);
    // The reference is the enemy's path in the scene, as the dump writes it.
    const path = pointer && String(pointer.targetEnemy);
    const named = (i) => path === i.name || path.endsWith(`/${i.name}`);
    const enemy = path && items.find((i) => i.kind === 'enemy' && named(i) && !i.isDead);
    if (!enemy) return null;
    const far = Math.hypot(enemy.x - pointer.x, enemy.z - pointer.z);
    const yaw = (pointer.yaw * Math.PI) / 180;
    return [pointer.x + Math.sin(yaw) * far, enemy.y + 1.2, pointer.z + Math.cos(yaw) * far];
  }

  // Shows `arrow` at the screen's edge toward `target` when it is off the screen.
  edgeArrow(arrow, camera, target) {
    if (!target) return (arrow.hidden = true);
    const p = camera.project(target);
    const onScreen = p.inFront && Math.abs(p.x) < 0.92 && Math.abs(p.y) < 0.92;
    arrow.hidden = onScreen;
    if (onScreen) return;
    // Behind the camera, the projection points the wrong way.
    let [dx, dy] = p.inFront ? [p.x, p.y] : [-p.x, -p.y];
    if (dx === 0 && dy === 0) dy = -1;
    const w = this.root.clientWidth / 2 - EDGE_MARGIN_PX;
    const h = this.root.clientHeight / 2 - EDGE_MARGIN_PX;
    // Out along the target's direction to the screen's edge (y up).
    const [vx, vy] = [dx * w, dy * h];
    const t = Math.min(w / Math.abs(vx || 1e-6), h / Math.abs(vy || 1e-6));
    const [sx, sy] = [vx * t, vy * t];
    arrow.style.transform = `translate(${w + EDGE_MARGIN_PX + sx}px, ${h + EDGE_MARGIN_PX - sy}px) ` +
      `translate(-50%, -50%) rotate(${Math.atan2(sx, sy)}rad)`;
  }
}
